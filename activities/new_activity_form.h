#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane::activities
{

// The new activity's number, asked modally: the accepted number, or "" for every other way the
// dialog closes. Letters typed arrive in upper case.
class NewActivityForm : public QDialog
{
    Q_OBJECT
public:
    explicit NewActivityForm(QWidget* parent = nullptr);

    const QString& answer() const { return answer_; }

    QLineEdit* TxtGroupNumber;
    QPushButton* cmdAccept;
    QPushButton* cmdCancel;

public slots:
    void cmdAccept_Click();
    void CmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString answer_;
};

} // namespace quorvane::activities
