#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace quorvane::core
{

class Frame;

// The log-off dialog that the main window shows when it is closed after a login. Its answer is
// the session's LogoffConfirmed.
class FormLogoff : public QDialog
{
    Q_OBJECT
public:
    explicit FormLogoff(Frame* main);

    // Placement, language and window name.
    void Form_Load();

public slots:
    void CmdYes_Click();
    void CmdNo_Click();
    // Esc, or a close that is not an answer, keeps the session, as "No" does.
    void reject() override;

private:
    Frame* main_;
    QLabel* lblLogoff = nullptr;
    QPushButton* CmdYes = nullptr;
    QPushButton* CmdNo = nullptr;
};

} // namespace quorvane::core
