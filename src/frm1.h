// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/boardstate.h"
#include "ui/controls.h"
#include "ui/formwindow.h"
#include "ui/services.h"
#include "ui/timerdialog.h"

#include <array>
#include <functional>
#include <memory>

namespace history {
class HistoryWindow;
class Recorder;
struct Game;
enum class EndReason;
} // namespace history
namespace study {
struct Protocol;
class Session;
} // namespace study
class QSettings;
class QVariant;
namespace results {
class Frm2;
}

// The board window: the one place where the subsystems meet. It holds the
// board variables (inherited, so the handlers read them by name), the
// controls of the command bar and the services, and it owns the results
// window while that is open. Its handlers and procedures
// are defined in the folder of the subsystem they belong to:
//   engine/   Form_MouseDown, PlaceNumbers, DrawCenterMark, DrawMissText, SetAlertColor
//   results/  ReadRangeOptions, ResetGame, ShowResetNotice, cmdStp_Click, tmr1_Timer,
//             ShowGameResult, cmdHyou_Click
//   shell/    Form_Load, Form_Resize, PrintRangeLine, opt1_Click, EnableStartOptions,
//             EnableCountOptions, lbl1_Click, cmdCol1_Click, cmdCol2_Click,
//             cmdOto_Click, cmdEnd_Click
// The constructor (frm1.cpp) builds the designed window, connects the
// handlers and runs Form_Load.
class Frm1 : public engine::BoardState {
public:
    explicit Frm1(ui::Services services = ui::Services::system());
    ~Frm1();
    Frm1(const Frm1&) = delete;
    Frm1& operator=(const Frm1&) = delete;

    // Shows the window; the first show runs Form_Resize.
    void show();

    ui::FormWindow& form() { return *form_; }
    ui::Surface& board() { return form_->surface(); }
    const ui::Services& services() const { return services_; }
    // The results window while it is open, else null.
    results::Frm2* frm2() const;
    // Keeps every finished game in services().historyFile; made at first use,
    // and it opens nothing before the first game is handed to it.
    history::Recorder& recorder();
    // The history window once it has been opened, else null.
    history::HistoryWindow* historyWindow() const { return history_.get(); }
    // Opens the history window (historyview/), or brings it to the front.
    void showHistory();
    // Tells the player, over the board, that games could not be kept at the
    // end; the message box unless set (tests read the text themselves).
    std::function<void(const QString& text)> warnGamesLost;
    // The program's start-up only (shell/choices.cpp): makes the choices kept
    // in `choices` again, then keeps there every choice the player makes
    // (name, range, hit range, colours, sound) and the places of the history
    // windows. `choices` must outlive the board. A board made without this
    // call starts as designed and keeps nothing.
    void restoreChoices(QSettings& choices);

    // --- a study (shell/studyflow.cpp) ---------------------------------------
    // Shows the study's dialog over the board: its instructions, the
    // participant ID and session asked for. 始める starts the study; やめる
    // ends the program with nothing played.
    void askParticipant(const study::Protocol& protocol);
    // From here to the program's end the board plays the study: the
    // protocol's range, count and hit range fixed, the name box showing the
    // participant ID, each game announced on the board, the practice games
    // first, then the runs, every board drawn from the study's seeds.
    void startStudy(const study::Protocol& protocol, const QString& participant,
                    const QString& session);
    // The study being played, or null.
    const study::Session* study() const;

    // --- controls, named as designed ---------------------------------------
    ui::Frame fra0{true};
    std::array<ui::Frame, 3> fra1;
    std::array<ui::OptionButton, 14> opt1;
    std::array<ui::OptionButton, 3> opt6;
    std::array<ui::Label, 2> lbl1;
    std::array<ui::Label, 14> lbl2;
    std::array<ui::Label, 2> lbl3;
    ui::Label lbl4;
    ui::Label lbl5;
    std::array<ui::Label, 3> lbl6;
    ui::Label lblT;
    ui::TextBox txt1;
    ui::CommandButton cmdStp;
    ui::CommandButton cmdCol1;
    ui::CommandButton cmdCol2;
    ui::CommandButton cmdOto;
    ui::CommandButton cmdHyou;
    ui::CommandButton cmdEnd;
    ui::Timer tmr1;
    ui::CommonDialog cmndlg1;

    // --- engine/ ------------------------------------------------------------
    void Form_MouseDown(int Button, int Shift, double X, double Y);
    void PlaceNumbers();
    void DrawCenterMark();
    void DrawMissText();
    void SetAlertColor();

    // --- results/ -----------------------------------------------------------
    void ReadRangeOptions();
    void ResetGame();
    void ShowResetNotice();
    void cmdStp_Click();
    void tmr1_Timer();
    void ShowGameResult();
    void cmdHyou_Click();

    // --- shell/ -------------------------------------------------------------
    void Form_Load();
    void Form_Resize();
    void PrintRangeLine();
    void opt1_Click(int Index);
    void EnableStartOptions();
    void EnableCountOptions();
    void lbl1_Click(int Index);
    void cmdCol1_Click();
    void cmdCol2_Click();
    void cmdOto_Click();
    void cmdEnd_Click();

private:
    void buildControls();
    void connectHandlers();
    void endProgram();
    // Writes one choice at once, so that a program killed a moment later
    // still has it; nothing without restoreChoices.
    void keepChoice(const QString& key, const QVariant& value);
    void keepColour(const QString& key, ui::Colour colour);
    // Whether the running game of a study has reached its time limit.
    bool studyTimeIsUp() const;
    // The running game to the history (results/summary.cpp): its figures,
    // results line (empty for a game not won) and clicks; in a study ended for
    // `reason`.
    void keepGame(int hits, int clicks, std::int64_t elapsedMs, const QString& line,
                  history::EndReason reason);
    // Gives a finished game of a study its study's part, with the screen and
    // the program it was played on.
    void keepStudyGame(history::Game& game, history::EndReason reason) const;
    // Ends the running game of a study for `reason` (kept with its clicks) and
    // announces the next game.
    void endStudyGame(history::EndReason reason);
    // Shows the next game of the study (or its end) on the board, after `before`.
    void announceStudy(const QString& before = {});

    ui::Services services_;
    std::unique_ptr<ui::FormWindow> form_;
    std::unique_ptr<results::Frm2> frm2_; // the results window while it is open
    std::unique_ptr<history::Recorder> recorder_;
    // From its first opening to the board's destruction: never inside a
    // handler, where one of its own (an export) may be on the stack.
    std::unique_ptr<history::HistoryWindow> history_;
    QSettings* choices_ = nullptr;          // where the player's choices are kept, if anywhere
    std::unique_ptr<study::Session> study_; // the study being played, if any
};
