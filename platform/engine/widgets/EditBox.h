#pragma once

#include "engine/events/Input.h"
#include "engine/text/Label.h"
#include "engine/widgets/Panel.h"

namespace engine {

class EditBox;

/// Hears an edit box. However editing ends, DidEnd comes first and Return follows it.
class EditBoxDelegate {
public:
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox*) {}

protected:
    ~EditBoxDelegate() = default;
};

/// One line of typed text, anchored at its centre and without a background unless it is given one. A click starts
/// editing; the return key, the back key or a touch elsewhere ends it.
class EditBox : public Panel, private TextReceiver {
public:
    enum class InputMode { Any = 0, Numeric = 2, Decimal = 5, SingleLine = 6 };

    static EditBox* create(Size size) { return engine::create<EditBox>(size); }
    explicit EditBox(Size size = {});
    ~EditBox() override;

    /// It must outlive the box's time in the scene; leaving the scene ends editing without telling it.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }

    /// It tells no delegate.
    void setText(const std::string& text);
    const std::string& getText() const { return _text->getString(); }
    std::string getShownText() const override;
    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return _placeholder->getString(); }

    /// For the text and the placeholder.
    void setFont(const std::string& name, float size);
    void setFontSize(float size) { setFont(_text->getFontName(), size); }
    void setTextColor(Rgba color) { _text->setTextColor(color); }
    void setPlaceholderColor(Rgba color) { _placeholder->setTextColor(color); }
    void setAlignment(HAlign alignment);
    /// Limits what can be typed.
    void setInputMode(InputMode mode) { _mode = mode; }
    InputMode getInputMode() const { return _mode; }
    /// In characters; 0 means no limit.
    void setMaxLength(int32_t length) { _maxLength = length; }
    int32_t getMaxLength() const { return _maxLength; }

    void beginEditing();
    void endEditing();
    bool isEditing() const { return static_cast<bool>(_outsideTouches); }

    void onExit() override;

protected:
    void onSizeChanged() override;
    void onPress(TouchPhase phase, const Touch& touch) override;

private:
    void onTextInserted(const std::string& utf8) override;
    void onBackspace() override;
    void onReturn() override { endEditing(); }
    void onFocusLost() override { endEditing(); }

    bool _accepts(char32_t character) const;
    void _edit(const std::u32string& text);
    void _dropFocus();
    void _arrange();

    Label* _text;
    Label* _placeholder;
    Sprite* _caret;
    EditBoxDelegate* _delegate = nullptr;
    HAlign _alignment = HAlign::Left;
    InputMode _mode = InputMode::SingleLine;
    int32_t _maxLength = 0;
    Subscription _outsideTouches;
};

}  // namespace engine
