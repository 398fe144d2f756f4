/*
 * Answers the game's two news requests from the rows of the `news` table. Both handlers start from
 * `published`, which keeps the articles whose dates fit `c.now` and sorts them; the list sends a
 * headline for each one, and the detail finds one by id and adds its body as an HTML page.
 */
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"
#include "server/frame/Catalog.h"

#include <algorithm>

namespace server {

namespace {

/// A row of content/data/news.yaml.
struct Article {
    int32_t id = 0;
    int32_t category = 0;
    std::string title, body;
    std::string banner;  ///< A picture among the help pages, or empty.
    std::string start, end;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, category, title, body, banner, start, end); }
};

/// The newest first.
std::vector<Article> published(Context& c)
{
    auto articles = c.catalog.rows<Article>("news");
    std::erase_if(articles, [&c](const Article& article) { return !isWithin(c.now, article.start, article.end); });
    // Articles with the same start keep the order they have in the table, as the sort is stable.
    std::ranges::stable_sort(articles, std::greater(), [](const Article& article) { return stampTime(article.start); });
    return articles;
}

Object headline(const Context& c, const Article& article)
{
    return {{"createAt", stampTime(article.start)},
            {"startAt", stampTime(article.start)},
            {"endAt", stampTime(article.end)},
            {"gameId", 1},
            {"gameName", "ORVN"},
            {"gameShortName", "ORVN"},
            {"gameSmallIconUrl", ""},
            {"infoCategoryId", article.category},
            {"infoCategoryName", ""},
            {"infoId", article.id},
            {"infoImageUrl", article.banner.empty() ? "" : c.address + "/help/" + article.banner},
            {"infoTitle", article.title}};
}

std::string page(const Article& article)
{
    // The body goes in as it stands, so its row may use HTML markup and must write a plain `<` as
    // an entity.
    return R"(<html><body style="margin: 16px; background: #f7eed8; color: #2b2338; font-size: 22px; line-height: 1.5">)" +
           article.body + "</body></html>";
}

Object getNewsList(Call& call)
{
    const Array entries = listOf(published(call), [&call](const Article& article) { return headline(call, article); });
    return {{"result", Object{{"entry", entries}}}};
}

Object getNewsDetail(Call& call)
{
    // Searching only the published articles means that one which ended after the list was sent is
    // refused, even though its row still exists.
    const std::vector<Article> articles = published(call);
    const auto article = std::ranges::find(articles, call.integer("info_id"), &Article::id);
    require(article != articles.end(), ResultCode::NotAvailable, "This news is no longer there.");
    return {{"result", headline(call, *article).set("infoBody", page(*article))}};
}

const Command commands[] = {{"getNewsList", getNewsList}, {"getNewsDetail", getNewsDetail}};

}  // namespace

}  // namespace server
