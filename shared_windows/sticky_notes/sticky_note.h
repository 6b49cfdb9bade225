#pragma once

#include "shared_windows/sticky_notes/sticky_note_logic.h"

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace quorvane::core
{
class WindowHost;
}

namespace quorvane::shared_windows
{

// A sticky note: a satellite of its host document window. It is not a module window of its
// own: activating it leaves CurrentWindowName to its host.
class StickyNote : public QWidget, private StickyNoteScreen
{
    Q_OBJECT
public:
    StickyNote(StickyKind kind, core::WindowHost& host, QWidget* parent = nullptr);

    // Shows the document's stored text, black, for this owner.
    void loadFor(StickyNoteHost* owner, const QString& stored);
    StickyNoteLogic& logic() { return logic_; }

public slots:
    void cmdSaveYellowSticker_Click();

protected:
    bool event(QEvent* event) override;

private:
    void setTextColour(StickyColour colour) override;
    void txtYellowSticker_Change();

    core::WindowHost& host_;
    StickyNoteLogic logic_;
    StickyNoteHost* owner_ = nullptr;
    QPointer<QObject> ownerObject_;
    bool ownerIsObject_ = false;
    QPlainTextEdit* txtYellowSticker = nullptr;
    QPushButton* cmdSaveYellowSticker = nullptr;
    QString accepted_;
    bool placed_ = false;
};

// The host shows its note with the document's stored text (the note made the first time).
StickyNote* ShowStickyNote(core::WindowHost& host, StickyKind kind, StickyNoteHost& owner,
                           const QString& stored);
// A new document or a search hides the note; the host's closing unloads it.
void HideStickyNote(core::WindowHost& host, StickyKind kind);
void CloseStickyNote(core::WindowHost& host, StickyKind kind);

} // namespace quorvane::shared_windows
