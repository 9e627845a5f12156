/*
 * Keeps the process-wide application, screen, input source and timer list in function-local
 * statics; the application and screen are made on first use and freed by ResetApplication. The
 * loop takes one item per step. Queued input runs as it is. A posted message reaches its form only
 * while the screen still lists that form under the same id. With the queue empty, the earliest due
 * timer fires. With nothing left, Idle lets the input source wait or act, sleeps until the next
 * timer, or raises once no input can come.
 */
#include "framework/forms/application.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <utility>

#include "framework/core/clock.h"
#include "framework/core/file_utils.h"
#include "framework/core/strings.h"
#include "framework/forms/dialogs.h"
#include "framework/forms/extra_controls.h"

namespace trx {

namespace {

// The input source sits here rather than in TApplication, so deleting the application in
// ResetApplication leaves it installed; hookInstalled likewise stays set, so the hook is installed
// only once per process.
struct TGlobals {
    TApplication* app = nullptr;
    TScreen* screen = nullptr;
    TInputSource* input = nullptr;
    bool hookInstalled = false;
};

TGlobals& G() {
    static TGlobals g;
    return g;
}

// Timers belong to no application: AddTimer and RemoveTimer are static, and ResetApplication
// leaves this list alone.
std::vector<TTimer*>& Timers() {
    static std::vector<TTimer*> timers;
    return timers;
}

// After this many waits in a row in which only timers ran, a waiting loop
// is taken to wait for ever.
constexpr int kMaxTimerOnlyWaits = 100000;

// Example: a form with an empty name and caption "Edit" gives: The modal form (unnamed) ("Edit").
std::string DescribeWaiting(const TCustomForm* Waiting) {
    if (!Waiting) return "The application's main loop";
    std::string name = Waiting->Name().empty() ? std::string("(unnamed)") : Waiting->Name();
    return "The modal form " + name + " (\"" + Waiting->Caption() + "\")";
}

} // namespace

TApplication* Application() {
    TGlobals& g = G();
    if (!g.app) {
        g.app = new TApplication;
        if (!g.hookInstalled) {
            // The hook looks the application up on every call, so after ResetApplication it
            // reaches the newly created one.
            SetProcessMessagesHook([] { Application()->ProcessMessages(); });
            g.hookInstalled = true;
        }
    }
    return g.app;
}

TScreen* Screen() {
    TGlobals& g = G();
    if (!g.screen) g.screen = new TScreen;
    return g.screen;
}

void ResetApplication() {
    TGlobals& g = G();
    // Forms are freed while both objects still exist; the screen loop then frees forms the
    // application does not own, and it ends only because each freed form leaves forms_.
    if (g.app) g.app->FreeForms();
    if (g.screen)
        while (!g.screen->forms_.empty()) g.screen->forms_.back()->Free();
    delete g.app;
    g.app = nullptr;
    delete g.screen;
    g.screen = nullptr;
    ReleaseAllKeys();
}

bool UserPresent() { return G().input != nullptr; }

void PostMessage(TCustomForm* Form, uint32_t Msg, uint64_t WParam, int64_t LParam) {
    Application()->PostMessage(Form, Msg, WParam, LParam);
}

// ---------------------------------------------------------------------------
// TApplication

TApplication::TApplication() = default;

TApplication::~TApplication() { FreeForms(); }

void TApplication::FreeForms() {
    for (;;) {
        TCustomForm* form = nullptr;
        // Rescans from the last component after every Free, since freeing one form changes the
        // component list and any kept index.
        for (int i = ComponentCount() - 1; i >= 0 && !form; --i) form = dynamic_cast<TCustomForm*>(Components(i));
        if (!form) break;
        form->Free();
    }
}

void TApplication::SetMainForm(TCustomForm* Form) {
    if (mainForm_ == Form) return;
    // The free notification makes Notification clear mainForm_ when the main form is freed, so no
    // dangling pointer stays.
    if (mainForm_) RemoveFreeNotification(mainForm_);
    mainForm_ = Form;
    if (mainForm_) FreeNotification(mainForm_);
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == mainForm_) mainForm_ = nullptr;
}

void TApplication::FormDestroying(TCustomForm* Form) {
    // Only posted messages for the form go; queued input, which carries no form, stays queued.
    queue_.erase(
        std::remove_if(queue_.begin(), queue_.end(), [Form](const TQueued& q) { return !q.Input && q.Form == Form; }),
        queue_.end());
    modal_.erase(std::remove(modal_.begin(), modal_.end(), Form), modal_.end());
    if (mainForm_ == Form) mainForm_ = nullptr;
}

void TApplication::PostMessage(TCustomForm* Form, uint32_t Msg, uint64_t WParam, int64_t LParam) {
    if (!Form) return;
    TQueued q;
    q.Form = Form;
    // The id lets ProcessOne tell this form from a later one created at the same address.
    q.FormId = Form->FormId();
    q.Message = TMessage{Msg, WParam, LParam, 0};
    queue_.push_back(std::move(q));
}

void TApplication::QueueInput(std::function<void()> Input) {
    if (!Input) return;
    TQueued q;
    q.Input = std::move(Input);
    queue_.push_back(std::move(q));
}

bool TApplication::ProcessOne() {
    if (!queue_.empty()) {
        // Moved out and popped before it runs, so a handler that posts or processes messages again
        // works on a queue that no longer holds this item.
        TQueued q = std::move(queue_.front());
        queue_.pop_front();
        if (q.Input) {
            try {
                q.Input();
            } catch (...) {
                HandleException(this);
            }
            return true;
        }
        // A message for a freed form is dropped but still counts as work done.
        if (!Screen()->IsLive(q.Form, q.FormId)) return true;
        try {
            q.Form->Dispatch(q.Message);
        } catch (...) {
            HandleException(q.Form);
        }
        return true;
    }
    // Timers fire only when the queue is empty.
    return FireDueTimer();
}

void TApplication::ProcessMessages() {
    if (TInputSource* input = G().input) input->PollInput();
    while (ProcessOne()) {}
}

void TApplication::HandleMessage(TCustomForm* Waiting) {
    if (ProcessOne()) return;
    Idle(Waiting);
}

TInputSource* TApplication::InputSource() { return G().input; }
void TApplication::SetInputSource(TInputSource* Source) { G().input = Source; }

// Example: no input source and a modal form waiting raises ENoUserInput even when timers are
// running.
void TApplication::Idle(TCustomForm* Waiting) {
    const int64_t timeout = NextTimerTimeout();
    TInputSource* input = G().input;
    // Timers may run for ever, but no input can ever come: a modal window
    // of a program without a user ends its run at once.
    if (!input && Waiting)
        throw ENoUserInput(DescribeWaiting(Waiting) + " waits for the user, and the program has no user");
    // Any input resets the run of timer-only waits.
    if (input && input->WaitForInput(Waiting, timeout)) {
        idleTimerRuns_ = 0;
        return;
    }
    // Without input but with a timer, the loop sleeps until that timer falls due. After 100,000
    // such waits in a row it raises instead of looping for ever.
    if (timeout >= 0) {
        if (++idleTimerRuns_ > kMaxTimerOnlyWaits) {
            idleTimerRuns_ = 0;
            throw EScriptFailure(DescribeWaiting(Waiting) +
                                 " waits for the user; only timers run and no input can come");
        }
        if (timeout > 0) Clock().Wait(timeout);
        return;
    }
    // No timer and no input: nothing can ever wake the loop.
    throw EScriptFailure(DescribeWaiting(Waiting) + " waits for the user, and no input can come");
}

void TApplication::Run(TCustomForm* Form) {
    if (Form) SetMainForm(Form);
    if (!mainForm_) return;
    mainForm_->Show();
    while (!terminated_) HandleMessage(nullptr);
}

// ---------------------------------------------------------------------------
// Timers

void TApplication::AddTimer(TTimer* Timer) { Timers().push_back(Timer); }

void TApplication::RemoveTimer(TTimer* Timer) {
    auto& t = Timers();
    t.erase(std::remove(t.begin(), t.end(), Timer), t.end());
}

// Example: now 1000, timer A due 1200, timer B due 900: A waits 200, B is clamped to 0, so 0 is
// returned.
int64_t TApplication::NextTimerTimeout() {
    const int64_t now = GetTickCount();
    int64_t best = -1;
    for (const TTimer* t : Timers()) {
        if (!t->Running()) continue;
        const int64_t wait = std::max<int64_t>(0, t->due_ - now);
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

// Among the due timers, the earliest due_ wins.
bool TApplication::FireDueTimer() {
    const int64_t now = GetTickCount();
    TTimer* due = nullptr;
    for (TTimer* t : Timers())
        if (t->Running() && t->due_ <= now && (!due || t->due_ < due->due_)) due = t;
    if (!due) return false;
    // Rescheduled from now, before the handler runs. A late timer therefore fires once, not once
    // per missed interval. Interval 500, due 900, now 1000 gives the next due time 1500.
    due->due_ = now + due->Interval();
    try {
        due->Timer();
    } catch (...) {
        HandleException(due);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Exceptions, hints, names

void TApplication::HandleException(TObject* Sender) {
    // Outside a catch block there is nothing to rethrow, so the call does nothing.
    if (!std::current_exception()) return;
    // Rethrowing sorts the exception by kind. EAbort is swallowed by its empty handler.
    try {
        throw;
    } catch (EScriptFailure&) {
        throw;
    } catch (ENoUserInput&) {
        throw; // nobody could read the message either
    } catch (EAbort&) {
    } catch (Exception& e) {
        if (OnException)
            OnException(Sender, e);
        else if (!UserPresent())
            throw; // nobody could read the message: the caller gets the error
        else
            ShowException(e.Message);
    } catch (std::exception& e) {
        // A standard exception is wrapped so that OnException gets an Exception. Without a user,
        // the original exception is rethrown, not the wrapper.
        Exception wrapped(e.what());
        if (OnException)
            OnException(Sender, wrapped);
        else if (!UserPresent())
            throw;
        else
            ShowException(wrapped.Message);
    } catch (...) {
        // Unknown kinds are shown even when no user is present.
        ShowException("An exception of an unknown kind was raised");
    }
}

void TApplication::ShowException(const std::string& Message) {
    std::string msg = Message;
    // "Disk full" becomes "Disk full."; "Stop!" stays, since '!' sorts below '.'.
    if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
    DialogService().ShowException(ShownTitle(), msg);
}

// Example: exe "/opt/app/tool.bin" gives "tool". A name whose only dot is its first character,
// ".tool", keeps it.
std::string TApplication::ShownTitle() const {
    if (!Title.empty()) return Title;
    const std::string exe = ExeName();
    const std::size_t slash = exe.find_last_of('/');
    std::string title = slash == std::string::npos ? exe : exe.substr(slash + 1);
    const std::size_t dot = title.find_last_of('.');
    if (dot != std::string::npos && dot > 0) title.erase(dot);
    return title;
}

namespace {

TUrlOpener& UrlOpener() {
    static TUrlOpener opener;
    return opener;
}

// A scheme and a colon ("https:", "file:"); one letter is a drive.
bool IsAddress(const std::string& S) {
    const std::size_t colon = S.find(':');
    // At least two characters must precede the colon, so "C:\help" is taken as a drive, not a
    // scheme. "https:" passes, "my file:" fails on the space.
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(S[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(S[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// A file's path as a "file:" address, every byte that may not stand there
// written as %XX.
std::string FileAddress(const std::string& Path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : Path) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += ch;
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

} // namespace

std::string HelpLocation(const std::string& HelpFile, int Context, const std::string& ProgramFile) {
    const std::string name = Trim(HelpFile);
    if (name.empty()) return {};
    // Appended rather than "#" + ...: GCC 12 at -O3 takes the insertion in
    // front for an overlapping copy and warns.
    std::string anchor;
    if (Context != 0) anchor.append("#").append(IntToStr(Context));
    if (IsAddress(name)) return name.find('#') == std::string::npos ? name + anchor : name;
    if (SameText(ExtractFileExt(name), ".HLP")) return {};
    std::vector<std::string> candidates;
    // An absolute path is tried as it is. A relative one is tried beside the program first, then
    // against the current directory. The first existing file wins.
    if (name[0] == '/') {
        candidates.push_back(name);
    } else {
        if (!ProgramFile.empty()) candidates.push_back(ExtractFilePath(ProgramFile) + name);
        candidates.push_back(ExpandFileName(name));
    }
    for (const std::string& file : candidates)
        if (FileExists(file)) return FileAddress(ExpandFileName(file)) + anchor;
    return {};
}

// Returns the previous opener so a caller can put it back.
TUrlOpener SetUrlOpener(TUrlOpener Opener) { return std::exchange(UrlOpener(), std::move(Opener)); }

bool TApplication::HelpContext(int Context) {
    bool callHelp = true;
    bool result = false;
    // An OnHelp that clears CallHelp decides the result. Otherwise the opener opens HelpLocation,
    // and without an opener or a location the result is false.
    if (OnHelp) result = OnHelp(HELP_CONTEXT, Context, callHelp);
    if (!callHelp) return result;
    const std::string url = HelpLocation(HelpFile, Context, ExeName());
    return !url.empty() && UrlOpener() && UrlOpener()(url);
}

bool TApplication::HelpAvailable() const {
    // Context 0 adds no anchor, so this only checks that HelpFile resolves.
    return static_cast<bool>(OnHelp) || (UrlOpener() && !HelpLocation(HelpFile, 0, ExeName()).empty());
}

void TApplication::SetHint(const std::string& Value) {
    if (hint_ == Value) return;
    hint_ = Value;
    if (OnHint) OnHint(this);
}

std::string TApplication::ExeName() const { return exeName_.empty() ? ExeFileName() : exeName_; }

// ---------------------------------------------------------------------------
// TScreen

TScreen::TScreen() = default;
TScreen::~TScreen() = default;

TWinControl* TScreen::ActiveControl() const { return activeForm_ ? activeForm_->ActiveControl() : nullptr; }

void TScreen::SetCursor(TCursor Value) {
    if (cursor_ == Value) return;
    cursor_ = Value;
    if (observers::Any()) observers::ScreenCursorChanged(Value);
}

void TScreen::SetSize(int AWidth, int AHeight) {
    width_ = AWidth;
    height_ = AHeight;
}

TCustomForm* TScreen::Forms(int Index) const {
    if (Index < 0 || Index >= FormCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return forms_[static_cast<std::size_t>(Index)];
}

// Both the address and the id must match. A form created at a freed form's address has a different
// id.
bool TScreen::IsLive(const TCustomForm* Form, uint64_t FormId) const {
    if (!Form) return false;
    for (const TCustomForm* f : forms_)
        if (f == Form) return f->FormId() == FormId;
    return false;
}

void TScreen::AddForm(TCustomForm* Form) { forms_.push_back(Form); }

void TScreen::RemoveForm(TCustomForm* Form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), Form), forms_.end());
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), Form), zorder_.end());
    // Clearing the active form goes through SetActiveForm, so OnActiveFormChange fires.
    if (activeForm_ == Form) SetActiveForm(nullptr);
}

void TScreen::SetActiveForm(TCustomForm* Form) {
    if (Form) {
        // The form moves to the top of the z-order even when it is already active; the event fires
        // only on a change.
        zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), Form), zorder_.end());
        zorder_.push_back(Form);
    }
    if (activeForm_ == Form) return;
    activeForm_ = Form;
    if (OnActiveFormChange) OnActiveFormChange(this);
}

void TScreen::ActivateNext(TCustomForm* Except) {
    for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
        TCustomForm* f = *it;
        if (f != Except && f->Visible() && f->Enabled()) {
            f->Activate();
            return;
        }
    }
    // Forms never activated are not in zorder_, so they are tried last, in creation order.
    for (TCustomForm* f : forms_)
        if (f != Except && f->Visible() && f->Enabled()) {
            f->Activate();
            return;
        }
}

} // namespace trx
