/*
 * Runs four modal dialogs of the label designer: picking an address field, editing a box's border
 * and fill, setting a line's thickness, and naming a document to be saved. Each function builds
 * its dialog as a local object, waits in exec() and returns the answer, with -1 or nothing for a
 * cancelled dialog. The element handed in is only read, so applying the answer is left to the
 * caller. The handlers capture local variables by reference, which holds because exec() ends
 * before those variables do. The two thickness dialogs share one row of controls, and the box
 * dialog builds its two fill frames from one struct.
 */
#include "labels/designer_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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

#include "labels/designer_dialog_parts.h"
#include "labels/label_drawing.h"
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

// A field of points with its arrows: a half point a step, within the limits.
QHBoxLayout* ThicknessRow(QDialog& dialog, QLineEdit*& field, double value, double lowest) {
  // `field` is an output: the caller keeps the pointer and reads the text once the dialog has
  // closed. The dialog owns the widget.
  field = NamedEdit(QStringLiteral("Dicke"), &dialog);
  field->setText(FormatNumber(value));
  auto* spin = new platform::SpinButtons(&dialog);
  spin->setObjectName(QStringLiteral("Image1"));
  spin->FitHeight(field->sizeHint().height());
  // The step handler outlives this call, so it captures a copy of the pointer and not the caller's
  // variable behind `field`.
  QLineEdit* edit = field;
  const auto step = [edit, lowest](int direction) {
    const double next = ReadNumber(edit->text()) + 0.5 * direction;
    // A step that would leave the limits is dropped, not cut to the limit: with a lowest value of
    // 0.1, a step down from 0.5 gives 0 and the field stays at 0.5.
    if (next >= lowest && next <= 100) edit->setText(FormatNumber(next));
  };
  QObject::connect(spin, &platform::SpinButtons::Clicked, &dialog, step);
  QObject::connect(spin, &platform::SpinButtons::Repeated, &dialog, step);
  QLabel* caption = platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("&Strichdicke:"), &dialog);
  caption->setBuddy(field);
  // The row has no parent yet; it gets its owner when the caller adds it to the dialog's layout.
  auto* row = new QHBoxLayout;
  row->addWidget(caption);
  row->addWidget(field);
  row->addWidget(spin);
  row->addWidget(new QLabel(QStringLiteral("Punkt"), &dialog));
  row->addStretch(1);
  return row;
}

// A frame of the box dialog: what the fill shows, and its buttons "Wählen" and "Löschen"
// (with the access key at the given letter, so the two frames have different keys).
struct FillFrame {
  // Builds the frame with everything in it as children of the dialog. The struct itself owns
  // nothing, so its pointers are good for as long as the dialog lives.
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
    // The "&" goes in front of the letter at keyAt: 0 gives "&Wählen" and "&Löschen" with the keys
    // W and L, 1 gives "W&ählen" and "L&öschen" with Ä and Ö.
    choose = platform::NamedButton(prefix + QStringLiteral("wählen"), chooseCaption.insert(keyAt, u'&'), frame);
    clear = platform::NamedButton(prefix + QStringLiteral("löschen"), clearCaption.insert(keyAt, u'&'), frame);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(show, 0, Qt::AlignHCenter);
    layout->addWidget(choose);
    layout->addWidget(clear);
  }
  // Must stay declared before `show`: members are initialised in this order, and the label takes
  // the frame as its parent.
  QGroupBox* frame;
  QLabel* show;
  QPushButton* choose;
  QPushButton* clear;
};

}  // namespace

// Returns the row of the chosen field counted from 0, although the field names are numbered from
// 1: the entry made from AddressFieldName(1) comes back as 0. Cancelling gives -1.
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
  // A click chooses at once, and activation covers the Enter key. Where one click sends both
  // signals, the second only sets the same row again.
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

// The dialog's state is `colour`, `picture` with `picturePath`, and the QR check box. The handlers
// change one of them and then call show(), which brings all the controls into line; the result is
// put together from the same state after OK.
std::optional<BoxProperties> EditBoxProperties(const LabelElement& box, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("El_bmp_col"));
  dialog.setWindowTitle(QStringLiteral("Eigenschaften"));
  QLineEdit* thickness = nullptr;
  // The element holds its thickness in twentieths of a point and the field shows points: 30
  // appears as 1.5. The arrows go down to 0 here, but not in the dialog for lines.
  QHBoxLayout* thicknessRow = ThicknessRow(dialog, thickness, box.thickness / 20.0, 0);

  std::optional<QColor> colour;
  if (const auto fill = FillColour(box.fill)) colour = platform::ColourFromNumber(static_cast<quint32>(*fill));
  QString picturePath = FillPicture(box.fill);
  QImage picture = picturePath.isEmpty() ? QImage() : ReadLabelPicture(picturePath).image;
  // The image, not the path, decides below whether the box has a picture. The path of an
  // unreadable picture is dropped so that the two agree.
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
  // The third fill: the printed card's own QR code, in place of a colour or a picture.
  auto* code = new QCheckBox(QStringLiteral("&QR-Code der Karte"), &dialog);
  code->setObjectName(QStringLiteral("QR"));
  code->setToolTip(QStringLiteral("Die Box zeigt die gedruckte Karte als QR-Code, den ein Telefon als Kontakt liest"));
  // Set before `toggled` is connected, so it does not trigger show(); the call ahead of exec()
  // sets up the controls for the first time.
  code->setChecked(IsCardCodeFill(box.fill));
  QPushButton* ok = platform::NamedButton(QStringLiteral("OK"), QStringLiteral("OK"), &dialog);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Abbruch"), QStringLiteral("Abbruch"), &dialog);
  ok->setDefault(true);

  // Only one fill: a colour shuts the picture out and a picture the colour.
  const auto show = [&] {
    // Runs after every change of the fill. It only enables and disables, so changing from one kind
    // of fill to another means clearing the first: while a colour is set, only the colour buttons
    // can be used.
    if (colour) {
      swatch->setStyleSheet(QStringLiteral("background-color: %1").arg(colour->name()));
      swatch->setText(QString());
    } else {
      swatch->setStyleSheet(QString());
      swatch->setText(QStringLiteral("keine"));
    }
    // The preview keeps the picture's proportions and leaves 4 pixels for the label's border: in
    // the label of 90 by 60, a picture of 180 by 120 is fitted into 86 by 56 and becomes 84 by 56.
    if (picture.isNull())
      preview->setPixmap(QPixmap());
    else
      preview->setPixmap(QPixmap::fromImage(
          picture.scaled(preview->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    const bool coded = code->isChecked();
    choosePicture->setEnabled(!colour && !coded);
    clearPicture->setEnabled(!colour && !coded);
    fit->setEnabled(!colour && !coded);
    // Fitting the box needs a picture to take the size from, so the tick goes when another fill is
    // set.
    if (colour || coded) fit->setChecked(false);
    chooseColour->setEnabled(picture.isNull() && !coded);
    clearColour->setEnabled(picture.isNull() && !coded);
    code->setEnabled(!colour && picture.isNull());
  };
  QObject::connect(code, &QCheckBox::toggled, &dialog, [&] { show(); });
  QObject::connect(chooseColour, &QPushButton::clicked, &dialog, [&] {
    // Cancelling the colour dialog leaves the present colour, or the lack of one, as it was.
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
    request.filter = PictureFilter();
    // Without a picture so far the file dialog is given the application directory; the closing
    // slash marks it as a directory with no file name.
    request.proposedFile = picturePath.isEmpty() ? platform::AppDirectory() + QStringLiteral("/") : picturePath;
    const platform::FileDialogResult result = platform::ChooseFile(request);
    if (result.outcome != platform::FileDialogResult::Outcome::Chosen) return;
    if (!IsKnownPictureType(result.path)) {
      platform::MessageBox(QStringLiteral("Bildformat unbekannt!"), QString(), platform::MsgIcon::Exclamation);
    } else if (QFileInfo::exists(result.path)) {
      // Read into a variable of its own first: if the file is no usable picture, the reason is
      // shown and the earlier picture and its path stay. Only a good image replaces both,
      // together.
      LabelPicture read = ReadLabelPicture(result.path);
      if (read.image.isNull()) {
        platform::MessageBox(read.problem, QString(), platform::MsgIcon::Exclamation);
      } else {
        picture = std::move(read.image);
        picturePath = result.path;
      }
    }
    show();
  });
  QObject::connect(clearPicture, &QPushButton::clicked, &dialog, [&] {
    // Image and path are cleared together; show() then opens the colour buttons and the QR box
    // again.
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
  layout->addWidget(code);
  layout->addLayout(platform::CentredRow({ok, cancel}));
  show();
  PlaceDialog(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;

  BoxProperties properties;
  // Returned in points as shown in the field, not in the twentieths that the element holds.
  properties.thickness = ReadNumber(thickness->text());
  if (colour) properties.colour = static_cast<qint32>(platform::NumberFromColour(*colour));
  properties.picture = picture.isNull() ? QString() : picturePath;
  properties.cardCode = code->isChecked();
  // The picture is tested again because clearing it does not take the tick away.
  if (fit->isChecked() && !picture.isNull()) {
    // The picture's own size: by its resolution, 96 dots an inch when it names none.
    const double dpiX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 96;
    const double dpiY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() * 0.0254 : 96;
    // The size is in twips, 1440 to the inch: 192 pixels at 96 dots an inch give 192 * 1440 / 96 =
    // 2880, which is two inches. Each direction uses its own resolution, so a picture with unequal
    // ones keeps its true shape.
    properties.fitTo =
        QSizeF(picture.width() * platform::kTwipsPerInch / dpiX, picture.height() * platform::kTwipsPerInch / dpiY);
  }
  return properties;
}

// Takes the line's thickness in twentieths of a point but returns points, or nothing when the
// dialog is cancelled.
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

// Returns the name without the trailing blanks and without ".lbl", which is added here only to
// look for an existing file. Nothing is written; a name that is already taken comes back only
// after the user has agreed to overwrite it.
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
    // OK leads to these checks and not straight to accept(): each one that fails puts the focus
    // back into the field and leaves the dialog open. Only blanks at the end are removed, those at
    // the start stay.
    const QString typed = name->text();
    QString trimmed = typed;
    while (trimmed.endsWith(u' ')) trimmed.chop(1);
    if (trimmed.isEmpty()) {
      name->setFocus();
      return;
    }
    // Checked before the file is looked up, because the name becomes part of a path there.
    if (!IsValidDocumentName(trimmed)) {
      platform::MessageBox(QStringLiteral("Ein Dateiname darf keines der Zeichen \\ / : * ? \" < > | enthalten."),
                           QStringLiteral("Achtung !"), platform::MsgIcon::Exclamation);
      name->setFocus();
      return;
    }
    // The current name gets no exception: saving under it again also asks when its file exists.
    if (QFileInfo::exists(platform::AppFilePath(trimmed + QStringLiteral(".lbl")))) {
      launcher::PlayEventSound(QStringLiteral("message"));
      if (platform::MessageBox(QStringLiteral("Datei existiert bereits, überschreiben ?"), QStringLiteral("Achtung !"),
                               platform::MsgIcon::Critical, platform::MsgButtons::YesNo) != platform::MsgResult::Yes) {
        name->setFocus();
        return;
      }
    }
    // Set only once all the checks are passed, so an accepted dialog always has a name that is not
    // empty.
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
