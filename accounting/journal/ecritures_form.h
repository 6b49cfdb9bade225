#pragma once

#include "accounting/journal/journal_lines.h"
#include "accounting/journal/journal_lines_model.h"
#include "accounting/journal/journal_store.h"
#include "core/ui/module_window.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace quorvane::core
{
class GridFooter;
}

namespace quorvane::accounting
{

// The general journal entry window: an entry's header, its lines in a grid with their totals
// and variance, the line editor below, and the commands that post, show, print and report an
// entry. Posted lines go to TrxDetail under a reserved "G" number, with their reversal lines
// when the entry has a reversal date.
class EcrituresForm : public core::ModuleWindow
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "EcrituresForm";
    // What the session's CurrentWindowName reads while the window is active.
    static constexpr char kCurrentWindowName[] = "Ecritures";

    explicit EcrituresForm(core::WindowHost& host, QWidget* parent = nullptr);
    ~EcrituresForm() override;

    const JournalLines& journalLines() const { return lines_; }

    // The header and the grid.
    QFrame* Frame1;
    QPushButton* cmdShowCopy;
    QLineEdit* txtCopyOf;
    QLabel* lblCommentaires;
    QLineEdit* txtCommentaires;
    QLabel* Label3;
    QLineEdit* txtDate;
    QLabel* Label4;
    QLineEdit* txtReversalDate;
    QTableView* gridImputations;
    QPushButton* CmdPrintScreen;
    QPushButton* CmdRapport;
    QPushButton* cmdReset;
    QPushButton* CmdMemorise;
    QLabel* Label13;
    QLabel* lblVariance;
    // The line editor.
    QFrame* frameCode;
    QLineEdit* txtSelectGL;
    QLabel* lblSomeGLNumbersNames;
    QComboBox* CmbSomeGLNumbersNames;
    QLabel* lblSuccursale;
    QComboBox* ComboSuccursale;
    QLabel* Label2;
    QLineEdit* txtDebit;
    QLabel* Label8;
    QLineEdit* txtCredit;
    QPushButton* CmdErase;
    QPushButton* CmdCancel;
    QPushButton* cmdSave;
    // Below the visible area: the entry's number as posted, and the whole account list.
    QLabel* lblReference;
    QLineEdit* txtReference;
    QComboBox* CmbAllGLNumbersNames;
    // Hidden: the chosen account's number and name.
    QLineEdit* txtPosteGL;
    QLineEdit* txtPosteGLname;

public slots:
    void cmdShowCopy_Click();
    void CmdMemorise_Click();
    void cmdReset_Click();
    void cmdSave_Click();
    void cmdErase_Click();
    void CmdCancel_Click();
    void CmdRapport_Click();
    void cmdPrintScreen_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void wireControls();
    void gridImputationsReset();
    void refreshGrid();
    void fillAccountLists();
    void fillBranches();
    void txtSelectGL_Change();
    void CmbSomeGLNumbersNames_Click();
    void amountChanged(QLineEdit* box);
    void amountLeft(QLineEdit* box);
    bool dateLeft(QLineEdit* box);
    void setVariance();
    void FindSomethingChanged();
    void applyLocks(const QString& storedType);
    void DiplayGridLine(int lineNumber);
    void gridImputations_Click();
    void gridImputations_RowChange();
    void txtReference_Enter();
    void txtCopyOf_Enter();
    // The account whose number and " - " begin the chosen entry of the short list; -1 for none.
    int chosenAccount() const;
    int accountOfNumber(const QString& number) const;
    void setSaved(QLineEdit* box, const QString& value);
    bool changeMode() const;
    // Fills the table from the posted lines read; false when none came back.
    void DisplayData(const core::Recordset& rs);
    int currentLineNumber() const;
    void selectGridLine(int lineNumber);
    bool english() const;

    JournalStore store_;
    JournalLines lines_;
    QList<JournalAccount> accounts_;
    // The position in accounts_ of the account the hidden lists hold, -1 for none.
    int accountIndex_ = -1;
    JournalLinesModel* model_ = nullptr;
    core::GridFooter* footer_ = nullptr;
    bool windowFilled_ = false;
    bool loadLineOnRowChange_ = false;
    bool branchesShown_ = false;
    // The saved values of the two dates of a shown entry (what the report prints).
    QString savedDate_;
    QString savedReversalDate_;
    bool checkingDate_ = false;
};

// Another window's way in: shows the journal entry window with the posted entry of that number,
// as a copy, and brings it to the front.
EcrituresForm* OpenJournalEntry(core::WindowHost& host, const QString& number);

} // namespace quorvane::accounting
