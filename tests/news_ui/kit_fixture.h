#pragma once

#include "../main/root_fixture.h"
#include "news_ui/story_card.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace halcyra {

// The real main window with the root running in it (offscreen), and kit components made from QML
// text on top of its frame, so that they see the app's theme, texts and image cache.
class KitFixture : public RootFixture {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start()); }

    // `qml` is the body of a file that imports QtQuick, QtQuick.Controls.Basic and Halcyra. The item is
    // placed at the frame's top left, above everything else, and deleted with the fixture.
    QQuickItem* make(const QString& qml, const QVariantMap& properties = {}) {
        QQmlComponent component(&window->viewController().engine());
        component.setData(("import QtQuick\nimport QtQuick.Controls.Basic\nimport Halcyra\n" + qml).toUtf8(),
                          QUrl(QStringLiteral("qrc:/kit_test/Item.qml")));
        EXPECT_TRUE(component.isReady()) << qPrintable(component.errorString());
        if (!component.isReady())
            return nullptr;
        QObject* object = component.createWithInitialProperties(properties, qmlContext(frame()));
        auto* item = qobject_cast<QQuickItem*>(object);
        EXPECT_NE(item, nullptr);
        item->setParentItem(frame());
        item->setParent(frame());
        item->setZ(1000);
        return item;
    }

    // The first item below `root` (itself included) named `name`.
    static QQuickItem* find(QQuickItem* root, const QString& name) {
        QList<QQuickItem*> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeFirst();
            if (next->objectName() == name)
                return next;
            pending += next->childItems();
        }
        return nullptr;
    }

    static QAccessibleInterface* accessible(QQuickItem* item) {
        return QAccessible::queryAccessibleInterface(item);
    }

    // A card made in `locale`; a story without a time is dated 15 December 2026, 09:30 UTC.
    static StoryCard card(NewsArticle::Fields fields, bool read = false, bool saved = false,
                          const QLocale& locale = QLocale(QLocale::English)) {
        if (fields.published_at == QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime))
            fields.published_at = QDateTime(QDate(2026, 12, 15), QTime(9, 30), Qt::OffsetFromUTC, 0);
        return StoryCard::make(NewsArticle(std::move(fields)), locale, read, saved);
    }
};

} // namespace halcyra
