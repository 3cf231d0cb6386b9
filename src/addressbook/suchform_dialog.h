#pragma once

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

namespace werkbank::addressbook {

class CardBrowser;

// The search dialog `Suchform`, caption "Such-Index": the index list of the card file, from
// which the user picks the card to show. It lives, hidden, as long as the address window,
// which shows it modally; the list box shows the card file's index list and moves its
// selection.
class Suchform : public QDialog {
  Q_OBJECT
 public:
  // updateBrowseButtons applies the address window's browse-button rule.
  Suchform(CardBrowser& cards, std::function<void()> updateBrowseButtons, QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }

  // "&O.K." (and a double-click): shows the selected card in the address window.
  void Choose();
  // "&Abrechen": shows again the card that was current when the dialog opened.
  void Cancel();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FillList();
  // Each time the dialog becomes active: focus on the list, the selection on its 13th line.
  void Activated();

  CardBrowser& cards_;
  std::function<void()> updateBrowseButtons_;
  QListWidget* list_;
  int shownGeneration_ = -1;
};

}  // namespace werkbank::addressbook
