#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <optional>
#include <utility>

class QLineEdit;
class QLabel;
class QPushButton;

namespace quorvane::accounting
{

// What the spoiled-numbers dialog's command decides about a range.
enum class SpoiledRangeCheck { FirstTooLow, LastTooLow, LastTooHigh, Confirm };
// Numbers by value: the first no lower than the run's first printed cheque, the last no lower
// than the first and no higher than the run's last printed cheque.
SpoiledRangeCheck CheckSpoiledRange(const QString& firstPrinted, const QString& lastPrinted,
                                    const QString& first, const QString& last);

// The spoiled cheque numbers dialog: asks for the range of spoiled forms after a print run and
// hands it back. It writes nothing itself.
class CheckErrorForm : public QDialog
{
    Q_OBJECT
public:
    CheckErrorForm(const QString& uiLanguage, const QString& firstPrinted,
                   const QString& lastPrinted, QWidget* parent = nullptr);

    // Shows the dialog modally: the range confirmed, or nullopt when none was (the
    // confirmation answered No, or the dialog closed by its frame).
    static std::optional<std::pair<QString, QString>> ask(const QString& uiLanguage,
                                                          const QString& firstPrinted,
                                                          const QString& lastPrinted,
                                                          QWidget* parent = nullptr);

    std::optional<std::pair<QString, QString>> answer() const { return answer_; }

    // Element 0 holds the first printed number, hidden; 1 and 2 the range typed.
    std::array<QLineEdit*, 3> TxtCheckNo{};
    QPushButton* CmdCheckCancel = nullptr;

public slots:
    void CmdCheckCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString lang_;
    QString lastPrinted_;
    std::optional<std::pair<QString, QString>> answer_;
};

} // namespace quorvane::accounting
