#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

class QQmlEngine;

namespace halcyra {

// The small modal window shown over the main window while a translation or a preparation runs: a
// spinning progress indicator, nothing else. It shows itself on creation, centred over `parent`,
// and blocks input to it until it is closed.
class TranslationSheet : public QQuickWindow {
    Q_OBJECT
  public:
    static constexpr QSize fixedSize{340, 130};

    // `engine` builds the sheet's content; it must outlive the sheet.
    TranslationSheet(QWindow& parent, QQmlEngine& engine);

    // The progress indicator, or null when the content could not be built.
    QQuickItem* indicator() const { return indicator_; }

  private:
    QPointer<QQuickItem> indicator_;
};

} // namespace halcyra
