#pragma once

#include "core/data/pending_save.h"
#include "core/data/recordset.h"
#include "personnel/sections/hr_lists.h"
#include "personnel/sections/hr_record_store.h"
#include "personnel/sections/hr_sections.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::personnel
{

enum class FieldColour { Black, DarkBlue, Red };

// The first address block of a contact as the default address writes it.
struct CardAddress {
    QString addressA;
    QString addressB;
    QString addressC;
    QString state;
    QString postalCode;
    QString country;
    QString phone;
};

// What FormHRLogic asks of its window.
class HrScreen
{
public:
    virtual ~HrScreen() = default;
    virtual void showSectionList(const QStringList& items) = 0;
    // Chooses the item without running the section loading.
    virtual void selectListItem(int index) = 0;
    // Shows that section's frame and hides the others (None: every frame hidden).
    virtual void showSection(HrSection section) = 0;
    virtual void showRows(HrSection section, const core::Recordset& rows) = 0;
    // Highlights the whole row, or none (-1).
    virtual void highlightRow(HrSection section, int row) = 0;
    virtual void setSaveCaption(HrSection section, const QString& caption) = 0;
    virtual void showText(const QString& control, const QString& text) = 0;
    // A pick list's chosen item; -1 for none.
    virtual void showIndex(const QString& control, int index) = 0;
    virtual void showColour(const QString& control, FieldColour colour) = 0;
    virtual void showCaptionRed(const QString& caption, bool red) = 0;
    virtual void focusControl(const QString& control) = 0;
    // A box's typed value refused on leaving (or Enter): told once, with the focus back in the
    // box and its text kept.
    virtual void refuseControl(const QString& control, const QString& message);
    virtual void setBusy(bool busy) = 0;
    virtual void letEventsRun() = 0;
    // Puts the address into the card's first block when the card shows that contact in its
    // detail view; false when it does not.
    virtual bool mirrorDefaultAddress(const QString& contactNumber, const CardAddress& address) = 0;
    // Reads and shows the hierarchy, groupings or equipment section for the file's contact.
    virtual void showFurtherSection(HrSection section) = 0;
};

// Writes the default address into the contact's row; false when no row changed.
using DefaultAddressWriter = std::function<bool(const QString& contactNumber,
                                                const CardAddress& address, const QString& stamp)>;

// The rules of the personnel file: the section list, the loading of a section, the editors'
// fields with their marks, keys and dates, and the saves of the five record sections with the
// default address. Each section keeps its own record key and mode.
class FormHRLogic
{
public:
    FormHRLogic(core::SessionState& session, HrScreen& screen);

    // ---- Window ----
    void Form_Load();
    // The first activation empties every editor.
    void Form_Activate();
    // The entry command: reloads the chosen section, or opens on the last section offered.
    void CmdRefreshData_Click();
    void ListHR_Click(int index);
    // Writes the ratings table back into the file's contact when it differs from the text last
    // read or written; only ratings that are the file contact's own are written.
    void UpdateSkills();

    // ---- Fields ----
    void fieldEdited(const QString& control, const QString& text);
    void comboPicked(const QString& control, int index);
    void escape(const QString& control);
    // Leaving a date box: false when the date is refused (message shown, focus back).
    bool dateLeft(const QString& control);
    void dateDoubleClicked(const QString& control, const QString& pickedDay);
    void dateCaptionClicked(const QString& caption);
    // A day picked in the date picker while this window is the current one.
    void datePicked(const QString& day);
    void emailDoubleClicked(const QString& control);

    // ---- Sections ----
    void rowClicked(HrSection section, int row);
    void reset(HrSection section);
    void save(HrSection section);
    void cmdSetDefaultAddress_Click();

    // ---- State read by the window and tests ----
    QString TxtContactNumber;
    QString TxtFullName;
    QString TxtNumero;
    QString TxtContactType;
    QString txtDBContactType;
    const QStringList& listItems() const { return items_; }
    int listIndex() const { return listIndex_; }
    HrSection shownSection() const { return shown_; }
    qint64 recordID(HrSection section) const { return state(section).id; }
    bool adding(HrSection section) const { return state(section).id == 0; }
    const core::Recordset& rows(HrSection section) const { return state(section).rows; }
    QString text(const QString& control) const { return fields_.value(control).text; }
    int index(const QString& control) const { return fields_.value(control).index; }
    bool isRed(const QString& control) const { return fields_.value(control).red; }
    bool isCaptionRed(const QString& caption) const { return redCaptions_.contains(caption); }
    // The skills table behind the skills grid: rows 1 to 67, columns 1 to 9 (index 0 unused).
    const QString& skill(int row, int column) const { return skills_[row][column]; }
    // Tests replace the writer of the contact's row.
    void setDefaultAddressWriter(DefaultAddressWriter writer) { writer_ = std::move(writer); }
    // Tests fix the clock of the stamps.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    struct Field {
        QString text;
        QString saved;
        int index = -1;
        bool red = false;
    };
    struct Section {
        qint64 id = 0;
        core::Recordset rows;
        QString contact; // whose rows they are
        // The section's save whose answer was lost, settled before its next write; the key
        // its new row carries; whether the editor still holds that record.
        core::PendingSave pending;
        QString pendingKey;
        bool onPending = false;
    };
    Section& state(HrSection s) { return sections_[int(s)]; }
    const Section& state(HrSection s) const { return sections_[int(s)]; }
    const FieldSpec* fieldSpec(const QString& control, HrSection* section = nullptr) const;
    void loadSection(HrSection section);
    void loadRow(HrSection section, int row);
    void resetToBlack(HrSection section);
    void setField(const QString& control, const QString& text);
    void setFieldIndex(const QString& control, int index);
    void mark(const QString& control);
    FieldColour restColour(const QString& control) const;
    QString modeCaption(bool adding) const;
    QString stamp();
    // The value the save writes for a field; false when a date box holds a refused date.
    bool storedValue(const FieldSpec& f, QString& value);
    void refuseDate(const QString& control);
    bool hasChangeRight() const;

    core::SessionState& s_;
    HrScreen& screen_;
    QStringList items_;
    int listIndex_ = -1;
    HrSection shown_ = HrSection::None;
    bool firstActivationDone_ = false;
    bool ratingsCreated_ = false;
    bool sectionLoadBusy_ = false;
    bool saving_ = false;
    bool refusing_ = false;
    QString lastRefused_;
    Section sections_[5];
    QHash<QString, Field> fields_;
    QSet<QString> redCaptions_;
    QString loadedContact_;
    std::array<std::array<QString, 10>, 68> skills_{};
    DefaultAddressWriter writer_;
    std::function<QDateTime()> clock_;
};

} // namespace quorvane::personnel
