#include "reader_screen/reader_screen.h"

namespace halcyra {

ReaderScreen::ReaderScreen(Inputs inputs, QObject* parent) : QObject(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("Reader"));
}

ReaderScreen::~ReaderScreen() = default;

} // namespace halcyra
