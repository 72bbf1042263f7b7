#include "ui/notify/NumberBox.h"

#include "ui/HandlerGuard.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace {

// Typing is held to whole numbers of the box's range, of one or two digits, so that every armed
// time can fire. Checked by hand: a regular expression would bring its engine and its compiled
// pattern into memory for two small boxes.
class WholeNumbers final : public QValidator {
  public:
    WholeNumbers(int last, QObject *parent) : QValidator(parent), last_(last) {}

    State validate(QString &input, int &) const override {
        if (input.isEmpty()) {
            return Intermediate;
        }
        const bool digits =
            input.size() <= 2 && std::all_of(input.cbegin(), input.cend(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            });
        return digits && input.toInt() <= last_ ? Acceptable : Invalid;
    }

  private:
    int last_;
};

// A refused key takes the selection with it: after Ctrl+A and a wrong key, the next right digit
// would be appended to the number and refused in turn, instead of replacing it. A line edit's
// key handling must go through its own event() (Tab moves the focus there), so this widget is not
// one of our guarded ones: its handler calls only Qt and a guarded slot, and cannot fail.
class SelectionKeepingEdit final : public QLineEdit {
  public:
    explicit SelectionKeepingEdit(QWidget *parent) : QLineEdit(parent) {
        connect(this, &QLineEdit::inputRejected, this, guarded([this] { refused_ = true; }));
    }

  protected:
    void keyPressEvent(QKeyEvent *event) override {
        const int start = selectionStart();
        const auto length = int(selectedText().size());
        refused_ = false;
        QLineEdit::keyPressEvent(event);
        if (refused_ && length > 0) {
            setSelection(start, length);
        }
    }

  private:
    bool refused_ = false;
};

} // namespace

QComboBox *numberBox(QWidget *parent, const char *name, int last, QRect geometry,
                     const QString &text, QStyle *style) {
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setStyle(style);
    box->setEditable(true);
    box->setLineEdit(new SelectionKeepingEdit(box));
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int number = 0; number <= last; ++number) {
        box->addItem(QString::number(number));
    }
    box->setValidator(new WholeNumbers(last, box));
    // The list's current item follows the number in the field, which the list would otherwise
    // open on the item last chosen from it. Choosing an item of the same text leaves the field
    // as it is, the cursor and the selection too.
    QObject::connect(box, &QComboBox::editTextChanged, box,
                     guarded<const QString &>([box](const QString &edited) {
                         const int item = box->findText(edited);
                         if (item >= 0) {
                             box->setCurrentIndex(item);
                         }
                     }));
    box->setGeometry(geometry);
    box->setCursor(Qt::PointingHandCursor);
    box->setEditText(text);
    return box;
}
