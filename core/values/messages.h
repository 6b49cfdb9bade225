#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

namespace quorvane::core
{

enum class MsgIcon { None, Critical, Warning, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

// Shows a message box: plays the sound (a file name in the program folder; none when empty),
// titles it with AppTitle unless a title is given, and returns the button pressed. Closing the
// box without a button counts as Cancel, or as No where there is no Cancel.
MsgAnswer ShowMessage(const QString& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok,
                      const QString& sound = QString(), const QString& title = QString());
// The French or the English text on UiLanguage.
QString BilingualMessage(const QString& french, const QString& english);

// Tests answer message boxes through this hook instead of a modal QMessageBox.
using MessageHandler = std::function<MsgAnswer(const MessageRequest&)>;
void SetMessageHandler(MessageHandler handler);

// Ends the program at once: no window is asked to close and nothing more is written.
// Tests replace the ending with a hook that throws ProgramEnded.
class ProgramEnded : public std::runtime_error
{
public:
    explicit ProgramEnded(int code) : std::runtime_error("program ended"), code(code) {}
    int code;
};
using EndProgramHook = std::function<void(int)>;
void SetEndProgramHook(EndProgramHook hook);
[[noreturn]] void EndProgram(int code = 0);

inline constexpr char kSoundDefault[] = "Vovuvi Default.wav";
inline constexpr char kSoundExclamation[] = "Vovuvi exclamation.wav";
inline constexpr char kSoundQuestion[] = "Vovuvi Question.wav";

} // namespace quorvane::core
