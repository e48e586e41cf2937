#pragma once

#include "reader_screen/reader_screen.h"

namespace halcyra {

class MacCorvaneWebCore;
class NewsApp;
class NewsArticle;

// What a reader of `article` pushed as its own page over the root's screens gets: the root's store,
// repository, translator, ranking and navigator, and the root's UI language as the first translation
// target. Pages open through `webCore`. The callbacks are left empty (no focus or back button).
ReaderScreen::Inputs pushedReaderInputs(const NewsApp& app, const NewsArticle& article,
                                        MacCorvaneWebCore& webCore);

} // namespace halcyra
