#pragma once

#include "ui/nodes/Element.h"

#include <functional>

class ButtonGroup;
class ScrollFrameParts;

namespace StageDetailPages {

/// Readies one page of a stage's paged detail: the frame's own OK button gives way to one at the scroll frame's joint,
/// both page buttons pulse and turn the pages, and the page's fade and panel let touches through to the pager. The
/// buttons sound nothing themselves.
void wirePage(const ui::Element& frame, ScrollFrameParts* scroll, ButtonGroup& buttons, const char* okButtonLayout,
              const std::function<void()>& close, const std::function<void()>& next,
              const std::function<void()>& previous);

}  // namespace StageDetailPages
