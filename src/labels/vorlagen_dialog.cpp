/*
 * Builds the dialog for choosing a label product and links its search field to a filtered list.
 * Each table row carries its product's position in the catalogue, which stays unchanged while the
 * dialog lives, so filtering never disturbs the way back from a row to its product. Typing narrows
 * the list and highlights its first row; a button, a double click or Enter then takes the
 * highlighted row and closes the dialog as accepted.
 */
#include "labels/vorlagen_dialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::labels {
namespace {

// Holds the index into catalogue_.products, stored only in a row's first cell.
constexpr int kProductRole = Qt::UserRole + 1;

// A row is shown when each word the user typed stands in its maker, number or description.
class WordFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void SetWords(const QString& text) {
    // Extra white space is dropped, so blank input yields no words and every row is shown.
    words_ = text.simplified().split(u' ', Qt::SkipEmptyParts);
    invalidateFilter();
  }

 protected:
  // The space after each column keeps a word from matching across the end of one column and the
  // start of the next. The words may stand in different columns and in any order: "100 weiß" finds
  // a row with 100 in its number and "weiß" in its description.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    QString text;
    for (int column = 0; column < 3; ++column)
      text += sourceModel()->index(row, column, parent).data().toString() + u' ';
    for (const QString& word : words_)
      if (!text.contains(word, Qt::CaseInsensitive)) return false;
    return true;
  }

 private:
  QStringList words_;
};

}  // namespace

Vorlagen::Vorlagen(LabelStockCatalogue catalogue, QWidget* parent) : QDialog(parent), catalogue_(std::move(catalogue)) {
  setObjectName(QStringLiteral("Vorlagen"));
  setWindowTitle(QStringLiteral("Etiketten-Vorlage wählen"));

  auto* model = new QStandardItemModel(0, 6, this);
  model->setHorizontalHeaderLabels({QStringLiteral("Hersteller"), QStringLiteral("Nummer"),
                                    QStringLiteral("Beschreibung"), QStringLiteral("Etikett"),
                                    QStringLiteral("je Blatt"), QStringLiteral("Papier")});
  for (qsizetype i = 0; i < catalogue_.products.size(); ++i) {
    const LabelProduct& product = catalogue_.products[i];
    QList<QStandardItem*> row;
    for (const QString& text : {product.maker, product.number, product.description, LabelSizeText(product),
                                QString::number(product.columns * product.rows),
                                product.paper == SheetPaper::A4 ? QStringLiteral("A4") : QStringLiteral("Letter")}) {
      auto* item = new QStandardItem(text);
      // An editable cell would open an editor on a double click instead of just choosing the
      // product.
      item->setEditable(false);
      row << item;
    }
    row.first()->setData(static_cast<int>(i), kProductRole);
    model->appendRow(row);
  }
  auto* filter = new WordFilter(this);
  filter->setSourceModel(model);
  shown_ = filter;

  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("Suche"));
  search_->setPlaceholderText(QStringLiteral("Hersteller, Nummer oder Beschreibung"));
  auto* searchLabel = new QLabel(QStringLiteral("&Suchen:"), this);
  searchLabel->setBuddy(search_);
  connect(search_, &QLineEdit::textChanged, this, &Vorlagen::Filter);
  search_->installEventFilter(this);

  list_ = new QTreeView(this);
  list_->setObjectName(QStringLiteral("Liste"));
  list_->setAccessibleName(QStringLiteral("Etiketten-Vorlagen"));
  list_->setModel(shown_);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Must follow the call for all columns, which would otherwise set the description back to the
  // width of its contents.
  list_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
  list_->installEventFilter(this);
  connect(list_, &QTreeView::activated, this, &Vorlagen::Choose);
  // Highlighting the first row lets Enter work before anything is typed. In an empty list the
  // index is invalid and Choose does nothing.
  list_->setCurrentIndex(shown_->index(0, 0));

  QPushButton* take = platform::NamedButton(QStringLiteral("OK"), QStringLiteral("&Übernehmen"), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Abbruch"), QStringLiteral("Abbruch"), this);
  take->setDefault(true);
  connect(take, &QPushButton::clicked, this, &Vorlagen::Choose);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(searchLabel);
  searchRow->addWidget(search_, 1);
  layout->addLayout(searchRow);
  layout->addWidget(list_, 1);
  if (!catalogue_.skipped.isEmpty()) {
    auto* note = new QLabel(QStringLiteral("Nicht gelesen:\n") + catalogue_.skipped.join(u'\n'), this);
    note->setObjectName(QStringLiteral("Hinweis"));
    note->setWordWrap(true);
    layout->addWidget(note);
  }
  layout->addLayout(platform::CentredRow({take, cancel}));
  // Wide enough for a maker's description beside the measures, on a screen of 1024 × 768.
  resize(820, 480);
  platform::CentreOnScreen(this);
}

void Vorlagen::Filter(const QString& text) {
  // The cast holds because the constructor puts nothing but a WordFilter into shown_.
  static_cast<WordFilter*>(shown_)->SetWords(text);
  // The row highlighted before may have been filtered out, so the highlight returns to the first
  // match.
  list_->setCurrentIndex(shown_->index(0, 0));
}

void Vorlagen::Choose() {
  const QModelIndex current = list_->currentIndex();
  if (!current.isValid()) return;
  // The row number counts filtered rows, not products. If the filter leaves products 4 and 9, the
  // second row is row 1 but its first cell still holds 9. Column 0 is asked for because the
  // current cell may be in another column.
  const QVariant index = shown_->index(current.row(), 0).data(kProductRole);
  chosen_ = catalogue_.products.value(index.toInt());
  accept();
}

// The arrow keys reach the list from the search field, so the user types and picks without
// leaving the keys; Enter in either chooses the highlighted product.
bool Vorlagen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Consuming the key keeps the list and the default button from handling the same Enter and
      // choosing a second time.
      Choose();
      return true;
    }
    if (watched == search_ &&
        (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
      // The copy passes through this filter again, now with the list as its target, so it is not
      // redirected once more and reaches the list. sendEvent delivers it before returning and does
      // not take ownership, so a local event is enough.
      QKeyEvent copy(QEvent::KeyPress, key, static_cast<QKeyEvent*>(event)->modifiers());
      QCoreApplication::sendEvent(list_, &copy);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace werkbank::labels
