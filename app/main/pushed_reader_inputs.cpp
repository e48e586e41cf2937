/*
 * Bundles the app's shared services with one article into the inputs of a reader screen.
 */
#include "main/pushed_reader_inputs.h"

#include "main/news_app.h"

namespace halcyra {

ReaderScreen::Inputs pushedReaderInputs(const NewsApp& app, const NewsArticle& article,
                                        MacCorvaneWebCore& webCore) {
    // The repository, translator, recommendation and navigator must exist by now, since their
    // pointers are dereferenced here.
    return {.article = article,
            .store = app.store(),
            .repository = *app.repository(),
            .translator = *app.translator(),
            .ranking = *app.recommendation(),
            .webCore = webCore,
            .navigator = *app.navigator(),
            .language = app.localeCode()};
}

} // namespace halcyra
