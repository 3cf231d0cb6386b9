#include "labels/designer_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "launcher/event_sound.h"
#include "platform/core/app_directory.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/colour.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/spin_buttons.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::labels {
namespace {

// The designer's dialogs stand 210 twips above the middle of the screen.
void PlaceDialog(QDialog& dialog) {
  dialog.resize(dialog.sizeHint());
  platform::CentreOnScreen(&dialog);
  dialog.move(dialog.x(), std::max(0, dialog.y() - platform::TwipsToScreenY(210)));
}

QLineEdit* NamedEdit(const QString& name, QWidget* parent, int width = 70) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setFixedWidth(width);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

// A field of points with its arrows: a half point a step, within the limits.
QHBoxLayout* ThicknessRow(QDialog& dialog, QLineEdit*& field, double value, double lowest) {
  field = NamedEdit(QStringLiteral("Dicke"), &dialog);
  field->setText(FormatNumber(value));
  auto* spin = new platform::SpinButtons(&dialog);
  spin->setObjectName(QStringLiteral("Image1"));
  spin->FitHeight(field->sizeHint().height());
  QLineEdit* edit = field;
  const auto step = [edit, lowest](int direction) {
    const double next = ReadNumber(edit->text()) + 0.5 * direction;
    if (next >= lowest && next <= 100) edit->setText(FormatNumber(next));
  };
  QObject::connect(spin, &platform::SpinButtons::Clicked, &dialog, step);
  QObject::connect(spin, &platform::SpinButtons::Repeated, &dialog, step);
  QLabel* caption = platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("&Strichdicke:"), &dialog);
  caption->setBuddy(field);
  auto* row = new QHBoxLayout;
  row->addWidget(caption);
  row->addWidget(field);
  row->addWidget(spin);
  row->addWidget(new QLabel(QStringLiteral("Punkt"), &dialog));
  row->addStretch(1);
  return row;
}

// A picture file read for the preview: only a regular file is read, so a pipe or a device
// under a picture's name cannot stop the designer.
QImage ReadPicture(const QString& path) {
  if (!QFileInfo(path).isFile()) return {};
  return QImageReader(path).read();
}

// A frame of the box dialog: what the fill shows, and its buttons "Wählen" and "Löschen"
// (with the access key at the given letter, so the two frames have different keys).
struct FillFrame {
  FillFrame(QDialog& dialog, const QString& name, const QString& title, const QString& showName, const QString& prefix,
            QSize size, int keyAt)
      : frame(new QGroupBox(title, &dialog)), show(new QLabel(frame)) {
    frame->setObjectName(name);
    show->setObjectName(showName);
    show->setFixedSize(size);
    show->setFrameShape(QFrame::Box);
    show->setAlignment(Qt::AlignCenter);
    QString chooseCaption = QStringLiteral("Wählen");
    QString clearCaption = QStringLiteral("Löschen");
    choose = platform::NamedButton(prefix + QStringLiteral("wählen"), chooseCaption.insert(keyAt, u'&'), frame);
    clear = platform::NamedButton(prefix + QStringLiteral("löschen"), clearCaption.insert(keyAt, u'&'), frame);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(show, 0, Qt::AlignHCenter);
    layout->addWidget(choose);
    layout->addWidget(clear);
  }
  QGroupBox* frame;
  QLabel* show;
  QPushButton* choose;
  QPushButton* clear;
};

// The drawing behind the stock dialog's fields: a corner of a sheet with three labels.
class SheetDrawing : public QWidget {
 public:
  explicit SheetDrawing(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Skizze")); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet = QRectF(rect()).adjusted(4, 4, -4, -4);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawRect(sheet);
    const double w = sheet.width() * 0.36;
    const double h = sheet.height() * 0.28;
    const QPointF first = sheet.topLeft() + QPointF(sheet.width() * 0.17, sheet.height() * 0.2);
    painter.setBrush(QColor(255, 255, 200));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRoundedRect(QRectF(first, QSizeF(w, h)), 4, 4);
    painter.setBrush(QColor(230, 230, 230));
    painter.drawRoundedRect(QRectF(first + QPointF(w + 18, 0), QSizeF(w, h)), 4, 4);
    painter.drawRoundedRect(QRectF(first + QPointF(0, h + 18), QSizeF(w, h)), 4, 4);
  }
};

}  // namespace

Eti_lay::Eti_lay(const StockHeader& stock, LengthUnit unit, std::function<void(int, int)> countsChanged,
                 QWidget* parent)
    : ConfirmingDialog(parent), unit_(unit), countsChanged_(std::move(countsChanged)) {
  setObjectName(QStringLiteral("Eti_lay"));
  setWindowTitle(QStringLiteral("Etiketten Optionen"));
  for (const char* name : {"G_ORand", "G_LRand", "G_Etbreite", "G_Ethöhe", "G_AbstRechts", "G_AbstUnten"})
    lengths_.append(LengthField(QString::fromUtf8(name)));
  columns_ = NumberField(QStringLiteral("G_Spalten"));
  rows_ = NumberField(QStringLiteral("G_Reihen"));
  fontHeight_ = NumberField(QStringLiteral("S_Höhe"));
  lineHeight_ = NumberField(QStringLiteral("Z_Höhe"));
  const StockEntry entry = EntryFromStock(stock, unit);
  const double values[] = {entry.topMargin,   entry.leftMargin, entry.labelWidth,
                           entry.labelHeight, entry.gapX,       entry.gapY};
  for (int i = 0; i < 6; ++i) lengths_[i]->setText(FormatNumber(values[i]));
  columns_->setText(QString::number(entry.columns));
  rows_->setText(QString::number(entry.rows));
  fontHeight_->setText(FormatNumber(entry.fontHeight));
  lineHeight_->setText(FormatNumber(entry.lineHeight));
  for (QLineEdit* field : lengths_)
    connect(field, &QLineEdit::editingFinished, this, [this, field] { CheckLengthField(field); });
  for (QLineEdit* field : {columns_, rows_}) {
    connect(field, &QLineEdit::editingFinished, this, [this, field] { CheckCountField(field); });
    connect(field, &QLineEdit::textEdited, this, [this] {
      if (countsChanged_) countsChanged_(CheckCount(columns_->text()), CheckCount(rows_->text()));
    });
  }
  for (QLineEdit* field : {fontHeight_, lineHeight_})
    connect(field, &QLineEdit::editingFinished, this, [this, field] { CheckHeightField(field); });
  // Enter in the font height proposes the line height that goes with it.
  connect(fontHeight_, &QLineEdit::returnPressed, this, [this] {
    CheckHeightField(fontHeight_);
    lineHeight_->setText(FormatNumber(ReadNumber(fontHeight_->text()) * 1.2));
  });

  // The fields stand on the drawing beside what they measure.
  auto* drawing = new SheetDrawing(this);
  auto* grid = new QGridLayout(drawing);
  const auto put = [grid, this](const QString& caption, QWidget* field, int row, int column) {
    auto* cell = new QVBoxLayout;
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    cell->addWidget(label);
    cell->addWidget(field);
    grid->addLayout(cell, row, column);
  };
  put(QStringLiteral("&Oberer Rand"), lengths_[0], 0, 1);
  put(QStringLiteral("&Linker Rand"), lengths_[1], 1, 0);
  put(QStringLiteral("Etikett-&Breite"), lengths_[2], 1, 1);
  put(QStringLiteral("Etikett-&Höhe"), lengths_[3], 2, 1);
  put(QStringLiteral("Abstand &rechts"), lengths_[4], 1, 2);
  put(QStringLiteral("Abstand &unten"), lengths_[5], 3, 1);

  cm_ = new QRadioButton(QStringLiteral("&cm"), this);
  cm_->setObjectName(QStringLiteral("RadioCm"));
  inch_ = new QRadioButton(QStringLiteral("&inch"), this);
  inch_->setObjectName(QStringLiteral("RadioInch"));
  (unit == LengthUnit::Centimetre ? cm_ : inch_)->setChecked(true);
  connect(cm_, &QRadioButton::clicked, this, [this] { SwitchUnit(LengthUnit::Centimetre); });
  connect(inch_, &QRadioButton::clicked, this, [this] { SwitchUnit(LengthUnit::Inch); });

  auto* side = new QGridLayout;
  int line = 0;
  const auto sideRow = [&](const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    side->addWidget(label, line, 0);
    side->addWidget(field, line++, 1);
  };
  sideRow(QStringLiteral("S&palten"), columns_);
  sideRow(QStringLiteral("R&eihen"), rows_);
  side->addWidget(new QLabel(QStringLiteral("Variable Felder:"), this), line++, 0, 1, 2);
  sideRow(QStringLiteral("- &Schrifthöhe:"), fontHeight_);
  sideRow(QStringLiteral("- &Zeilenhöhe:"), lineHeight_);
  side->addWidget(cm_, line, 0);
  side->addWidget(inch_, line++, 1);
  side->setRowStretch(line, 1);

  QPushButton* ok = platform::NamedButton(QStringLiteral("OK"), QStringLiteral("Ok"), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Abbruch"), QStringLiteral("Abbruch"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &Eti_lay::Confirm);
  connect(cancel, &QPushButton::clicked, this, &Eti_lay::Drop);

  auto* body = new QHBoxLayout;
  body->addWidget(drawing, 1);
  body->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(platform::CentredRow({ok, cancel}));
  PlaceDialog(*this);
}

QLineEdit* Eti_lay::LengthField(const QString& name) { return NamedEdit(name, this); }
QLineEdit* Eti_lay::NumberField(const QString& name) { return NamedEdit(name, this, 50); }

void Eti_lay::CheckLengthField(QLineEdit* field) { field->setText(FormatNumber(CheckLength(field->text(), unit_))); }

void Eti_lay::CheckCountField(QLineEdit* field) {
  field->setText(QString::number(CheckCount(field->text())));
  if (countsChanged_) countsChanged_(CheckCount(columns_->text()), CheckCount(rows_->text()));
}

void Eti_lay::CheckHeightField(QLineEdit* field) { field->setText(FormatNumber(CheckHeight(field->text()))); }

void Eti_lay::SwitchUnit(LengthUnit unit) {
  if (unit == unit_) return;
  for (QLineEdit* field : lengths_) field->setText(FormatNumber(ConvertLength(ReadNumber(field->text()), unit_, unit)));
  unit_ = unit;
}

StockEntry Eti_lay::Entry() {
  for (QLineEdit* field : lengths_) CheckLengthField(field);
  for (QLineEdit* field : {fontHeight_, lineHeight_}) CheckHeightField(field);
  StockEntry entry;
  entry.topMargin = ReadNumber(lengths_[0]->text());
  entry.leftMargin = ReadNumber(lengths_[1]->text());
  entry.labelWidth = ReadNumber(lengths_[2]->text());
  entry.labelHeight = ReadNumber(lengths_[3]->text());
  entry.gapX = ReadNumber(lengths_[4]->text());
  entry.gapY = ReadNumber(lengths_[5]->text());
  entry.columns = CheckCount(columns_->text());
  entry.rows = CheckCount(rows_->text());
  entry.fontHeight = ReadNumber(fontHeight_->text());
  entry.lineHeight = ReadNumber(lineHeight_->text());
  return entry;
}

QList<double> Eti_lay::LengthsInTwips() const {
  QList<double> twips;
  for (const QLineEdit* field : lengths_) twips << ReadNumber(field->text()) * TwipsPerUnit(unit_);
  return twips;
}

QStringList Eti_lay::OtherFields() const {
  QStringList texts;
  for (const QLineEdit* field : {columns_, rows_, fontHeight_, lineHeight_}) texts << field->text();
  return texts;
}

bool Eti_lay::InputChanged() const {
  constexpr double kUnitRounding = 2;  // twips: three decimals of an inch, both ways
  const QList<double> lengths = LengthsInTwips();
  for (qsizetype i = 0; i < lengths.size(); ++i)
    if (std::abs(lengths[i] - shownLengths_.value(i)) > kUnitRounding) return true;
  return OtherFields() != shownOthers_;
}

void Eti_lay::showEvent(QShowEvent* event) {
  shownLengths_ = LengthsInTwips();
  shownOthers_ = OtherFields();
  ConfirmingDialog::showEvent(event);
}

void Eti_lay::Confirm() {
  if (!apply || apply(Entry())) accept();
}

int ChooseAddressField(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("El_felder"));
  dialog.setWindowTitle(QStringLiteral("Felder"));
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("List1"));
  for (int number = 1; number <= kAddressFieldCount; ++number) list->addItem(AddressFieldName(number));
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Abbrechen"), QStringLiteral("Abbrechen"), &dialog);
  int chosen = -1;
  const auto choose = [&](QListWidgetItem* item) {
    chosen = list->row(item);
    dialog.accept();
  };
  QObject::connect(list, &QListWidget::itemClicked, &dialog, choose);
  QObject::connect(list, &QListWidget::itemActivated, &dialog, choose);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  layout->addLayout(platform::CentredRow({cancel}));
  PlaceDialog(dialog);
  platform::SetMousePointer(platform::MousePointer::Normal);
  return dialog.exec() == QDialog::Accepted ? chosen : -1;
}

std::optional<BoxProperties> EditBoxProperties(const LabelElement& box, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("El_bmp_col"));
  dialog.setWindowTitle(QStringLiteral("Eigenschaften"));
  QLineEdit* thickness = nullptr;
  QHBoxLayout* thicknessRow = ThicknessRow(dialog, thickness, box.thickness / 20.0, 0);

  std::optional<QColor> colour;
  if (const auto fill = FillColour(box.fill)) colour = platform::ColourFromNumber(static_cast<quint32>(*fill));
  QString picturePath = FillPicture(box.fill);
  QImage picture = picturePath.isEmpty() ? QImage() : ReadPicture(picturePath);
  if (picture.isNull()) picturePath.clear();

  const FillFrame colourFrame(dialog, QStringLiteral("Frame1"), QStringLiteral("Füllfarbe"), QStringLiteral("Farbe"),
                              QStringLiteral("Farbe_"), QSize(60, 40), 0);
  const FillFrame pictureFrame(dialog, QStringLiteral("Frame2"), QStringLiteral("Bild"), QStringLiteral("Bild"),
                               QStringLiteral("Bild_"), QSize(90, 60), 1);
  QLabel* swatch = colourFrame.show;
  QLabel* preview = pictureFrame.show;
  QPushButton* chooseColour = colourFrame.choose;
  QPushButton* clearColour = colourFrame.clear;
  QPushButton* choosePicture = pictureFrame.choose;
  QPushButton* clearPicture = pictureFrame.clear;

  auto* fit = new QCheckBox(QStringLiteral("Rahmen &anpassen"), &dialog);
  fit->setObjectName(QStringLiteral("Check"));
  QPushButton* ok = platform::NamedButton(QStringLiteral("OK"), QStringLiteral("OK"), &dialog);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Abbruch"), QStringLiteral("Abbruch"), &dialog);
  ok->setDefault(true);

  // Only one fill: a colour shuts the picture out and a picture the colour.
  const auto show = [&] {
    if (colour) {
      swatch->setStyleSheet(QStringLiteral("background-color: %1").arg(colour->name()));
      swatch->setText(QString());
    } else {
      swatch->setStyleSheet(QString());
      swatch->setText(QStringLiteral("keine"));
    }
    if (picture.isNull())
      preview->setPixmap(QPixmap());
    else
      preview->setPixmap(QPixmap::fromImage(
          picture.scaled(preview->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    choosePicture->setEnabled(!colour);
    clearPicture->setEnabled(!colour);
    fit->setEnabled(!colour);
    if (colour) fit->setChecked(false);
    chooseColour->setEnabled(picture.isNull());
    clearColour->setEnabled(picture.isNull());
  };
  QObject::connect(chooseColour, &QPushButton::clicked, &dialog, [&] {
    if (const auto chosen = platform::Dialogs().ChooseColour(colour.value_or(Qt::white))) {
      colour = *chosen;
      show();
    }
  });
  QObject::connect(clearColour, &QPushButton::clicked, &dialog, [&] {
    colour.reset();
    show();
  });
  QObject::connect(choosePicture, &QPushButton::clicked, &dialog, [&] {
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Bild wählen");
    request.filter = QStringLiteral("Bilder|*.BMP;*.wmf;*.ico;*.dib");
    request.proposedFile = picturePath.isEmpty() ? platform::AppDirectory() + QStringLiteral("/") : picturePath;
    const platform::FileDialogResult result = platform::ChooseFile(request);
    if (result.outcome != platform::FileDialogResult::Outcome::Chosen) return;
    if (!IsKnownPictureType(result.path)) {
      platform::MessageBox(QStringLiteral("Bildformat unbekannt!"), QString(), platform::MsgIcon::Exclamation);
    } else if (QFileInfo(result.path).exists()) {
      const QImage read = ReadPicture(result.path);
      if (read.isNull()) {
        platform::MessageBox(QStringLiteral("Das Bild \"%1\" kann nicht gelesen werden.").arg(result.path), QString(),
                             platform::MsgIcon::Exclamation);
      } else {
        picture = read;
        picturePath = result.path;
      }
    }
    show();
  });
  QObject::connect(clearPicture, &QPushButton::clicked, &dialog, [&] {
    picture = QImage();
    picturePath.clear();
    show();
  });
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

  auto* frames = new QHBoxLayout;
  frames->addWidget(colourFrame.frame);
  frames->addWidget(pictureFrame.frame);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(thicknessRow);
  layout->addLayout(frames);
  layout->addWidget(fit);
  layout->addLayout(platform::CentredRow({ok, cancel}));
  show();
  PlaceDialog(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;

  BoxProperties properties;
  properties.thickness = ReadNumber(thickness->text());
  if (colour) properties.colour = static_cast<qint32>(platform::NumberFromColour(*colour));
  properties.picture = picture.isNull() ? QString() : picturePath;
  if (fit->isChecked() && !picture.isNull()) {
    // The picture's own size: by its resolution, 96 dots an inch when it names none.
    const double dpiX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 96;
    const double dpiY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() * 0.0254 : 96;
    properties.fitTo =
        QSizeF(picture.width() * platform::kTwipsPerInch / dpiX, picture.height() * platform::kTwipsPerInch / dpiY);
  }
  return properties;
}

std::optional<double> EditLineThickness(const LabelElement& line, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("El_strichdicke"));
  dialog.setWindowTitle(QStringLiteral("Strichdicke"));
  QLineEdit* thickness = nullptr;
  QHBoxLayout* row = ThicknessRow(dialog, thickness, line.thickness / 20.0, 0.1);
  QPushButton* ok = platform::NamedButton(QStringLiteral("OK"), QStringLiteral("OK"), &dialog);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Abbruch"), QStringLiteral("Abbruch"), &dialog);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(row);
  layout->addLayout(platform::CentredRow({ok, cancel}));
  PlaceDialog(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ReadNumber(thickness->text());
}

std::optional<QString> AskDocumentName(const QString& current, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("S_unter2"));
  dialog.setWindowTitle(QStringLiteral("Speichern..."));
  auto* frame = new QGroupBox(QStringLiteral("Datei speichern unter"), &dialog);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* name = new QLineEdit(current, frame);
  name->setObjectName(QStringLiteral("Text1"));
  name->setMinimumWidth(platform::TwipsToScreenX(3600));
  name->selectAll();
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(name);
  QPushButton* ok = platform::NamedButton(QStringLiteral("SSCommand1"), QStringLiteral("&Ok"), &dialog);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("SSCommand2"), QStringLiteral("A&bbrechen"), &dialog);
  ok->setDefault(true);
  QString chosen;
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
    const QString typed = name->text();
    QString trimmed = typed;
    while (trimmed.endsWith(u' ')) trimmed.chop(1);
    if (trimmed.isEmpty()) {
      name->setFocus();
      return;
    }
    if (!IsValidDocumentName(trimmed)) {
      platform::MessageBox(QStringLiteral("Ein Dateiname darf keines der Zeichen \\ / : * ? \" < > | enthalten."),
                           QStringLiteral("Achtung !"), platform::MsgIcon::Exclamation);
      name->setFocus();
      return;
    }
    if (QFileInfo::exists(platform::AppFilePath(trimmed + QStringLiteral(".lbl")))) {
      launcher::PlayEventSound(QStringLiteral("message"));
      if (platform::MessageBox(QStringLiteral("Datei existiert bereits, überschreiben ?"), QStringLiteral("Achtung !"),
                               platform::MsgIcon::Critical, platform::MsgButtons::YesNo) != platform::MsgResult::Yes) {
        name->setFocus();
        return;
      }
    }
    chosen = trimmed;
    dialog.accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(frame);
  layout->addLayout(platform::CentredRow({ok, cancel}));
  PlaceDialog(dialog);
  platform::SetMousePointer(platform::MousePointer::Normal);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return chosen;
}

}  // namespace werkbank::labels
