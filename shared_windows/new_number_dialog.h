#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace quorvane::shared_windows
{

// What the dialog says, in the user's language. Without a name label there is no name box.
struct NewNumberTexts {
    QString caption;
    QString title;
    QString titleTip;
    QString numberLabel;
    QString nameLabel;
    QString hint;
    QString accept;
    QString cancel;
};

// The small modal dialog in which a new grouping's or activity's number is typed, and a
// grouping's name: its layout, its size, its place over the caller and its typing rules (the
// number's letters upper-cased as typed; Enter moving on where the caller wants it). What
// accepting checks and answers stays with the dialog that derives from it.
class NewNumberDialog : public QDialog
{
    Q_OBJECT
public:
    NewNumberDialog(const NewNumberTexts& texts, bool enterMovesOn, QWidget* parent = nullptr);

    QLineEdit* TxtGroupNumber = nullptr;
    // nullptr when the dialog asks for the number alone.
    QLineEdit* TxtGroupName = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enterMovesOn_;
};

} // namespace quorvane::shared_windows
