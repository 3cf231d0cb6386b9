#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace werkbank::testing {

// A control of a window by its object name; a failure names the control that is missing.
template <typename T = QWidget>
T* Control(const QWidget& window, const QString& name) {
  T* control = window.findChild<T*>(name);
  EXPECT_NE(control, nullptr) << qPrintable(name);
  return control;
}

// A click as the user makes it: check and option buttons react to their box, at the left.
inline void Click(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  else
    QTest::mouseClick(button, Qt::LeftButton);
}

// Typing as a keyboard or an input method delivers it: one key event per character, also
// for letters no key of the test's keyboard has ("ş", an emoji).
inline void TypeText(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
    i += length - 1;
  }
}

// Acts on the first visible top-level window that matches, once it shows: the step about
// to run opens it with exec() and only returns when the action has closed it. Gives up
// after a few thousand turns of the event loop, so a window that never comes cannot stall
// a test.
inline void WhenWindowShows(std::function<bool(QWidget&)> matches, std::function<void(QWidget&)> act,
                            const QString& what) {
  auto* poll = new QTimer;
  auto turns = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, turns, matches, act, what] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && matches(*window)) {
        poll->stop();
        poll->deleteLater();
        act(*window);
        return;
      }
    }
    if (++*turns > 5000) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "no window " << qPrintable(what);
    }
  });
  poll->start(0);
}

// The same for the modal dialog of that object name.
inline void WhenModalShows(const QString& objectName, std::function<void(QWidget&)> act) {
  WhenWindowShows(
      [objectName](QWidget& window) {
        return &window == QApplication::activeModalWidget() && window.objectName() == objectName;
      },
      std::move(act), objectName);
}

}  // namespace werkbank::testing
