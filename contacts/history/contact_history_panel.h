#pragma once

#include "contacts/history/contact_history.h"

#include <QObject>
#include <QString>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace quorvane::core
{
class RecordsetModel;
class WindowHost;
struct SessionState;
} // namespace quorvane::core

namespace quorvane::contacts
{

// What the history asks of the card it lies over.
struct HistoryCard {
    std::function<QString()> contactNumber;
    // Saves a contact still being added; false when the save was refused (the command stops).
    std::function<bool()> saveIfNew;
    // Which list commands the card's rights show, and which documents the user may start.
    std::function<bool(const QString& control)> shown;
    std::function<void()> followUps;
    std::function<void()> newInvoice;
    std::function<void()> newCheque;
    std::function<void()> newOrder;
    std::function<void()> receipt;
};

// The commercial history of the contact window: the invoice, cheque, order and line frames
// that take the card's place, their grids and the commands that open and start documents.
class ContactHistoryPanel : public QObject
{
    Q_OBJECT
public:
    enum Grid { Factures, Cheques, Commandes, Lignes };

    ContactHistoryPanel(QWidget* form, core::WindowHost& host, core::SessionState& session,
                        HistoryCard card);
    ~ContactHistoryPanel() override;

    // Fills the four frames the card laid over itself.
    void build(QFrame* factures, QFrame* cheques, QFrame* commandes, QFrame* imputations);
    // The window's first activation: the period ends today, from the fiscal year's start.
    void firstActivation();
    void Form_Language();
    // The card shows a contact: the invoice grid is disarmed.
    void cardShown() { armed_[Factures] = false; }

    ContactHistory& data() { return data_; }
    QTableView* grid(Grid g) const { return views_[g]; }
    core::RecordsetModel* model(Grid g) const { return models_[g]; }
    bool armed(Grid g) const { return armed_[g]; }
    LineKind kind() const;

public slots:
    void CmdListCheques_Click();
    void CmdListFactures_Click();
    void cmdListPO_Click();
    void CmdList_Click();
    void CmdSummary_Click();
    void CmdShowExpenses_Click();
    void CmdShowIncome_Click();
    void cmdShowPOlines_Click();
    void CmdChequeOrFactures_Click();
    void CmdResetImputations_Click() { ShowLignes(); }

    void ShowFactures();
    void ShowCheques();
    void ShowCommandes();
    void ShowLignes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* makeGrid(Grid g, QWidget* parent, const QString& name);
    void showFrame(QFrame* frame, std::initializer_list<QFrame*> hidden);
    void gridFacturesReset();
    void gridChequesReset();
    void gridCommandesReset();
    void gridLignesReset();
    // The yearly totals' note, laid over the labels of the totals row.
    void showYearlyTotalsNote();
    void HeaderSort(Grid g);
    void RowOpen(Grid g);
    void openDocument(Grid g, const QString& number, const QString& invoiceFilter);
    void setFactureData(Grid g);
    void writeYearLabels(const QString& current, const QString& previous, const QString& previous2);
    void showFollowUps(QFrame* frame, int index);
    bool canOpen(Grid g) const;
    void retranslate();

    QWidget* form_;
    core::WindowHost& host_;
    core::SessionState& s_;
    HistoryCard card_;
    ContactHistory data_;
    QFrame* frames_[4] = {};
    QTableView* views_[4] = {};
    core::RecordsetModel* models_[4] = {};
    bool armed_[4] = {};
    QString SortField;
    QString SortDirection;
    QRadioButton* OptionCheques = nullptr;
    QRadioButton* OptionFactures = nullptr;
    QRadioButton* OptionCommandes = nullptr;
    QRadioButton* OptionOther = nullptr;
    QLineEdit* txtDateDebut = nullptr;
    QLineEdit* txtDateFin = nullptr;
    QLineEdit* TxtFindPosteGL = nullptr;
    QPlainTextEdit* txtTooltip = nullptr;
    // The kind the line grid was last laid out for.
    LineKind linesKind_ = LineKind::Other;
    bool activated_ = false;
};

} // namespace quorvane::contacts
