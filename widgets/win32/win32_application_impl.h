#pragma once
// The application object of the Win32 backend: window classes, the forms,
// and the message loops every form shares.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/event_pump.h"
#include "widgets/widgets.h"
#include "widgets/win32/win32_folder_watch.h"

namespace widgets::win32 {

class Win32Form;
class TimerHost;

// Also the pump of the tests' own waits (MessagePumpOf).
class Win32Application final : public Application, public core::EventPump {
public:
    explicit Win32Application(HINSTANCE instance);
    ~Win32Application() override;
    Win32Application(const Win32Application&) = delete;
    Win32Application& operator=(const Win32Application&) = delete;

    void SetTitle(const Text& title) override { title_ = title; }
    std::unique_ptr<Form> CreateForm(const FormOptions& options) override;
    std::unique_ptr<ImageList> CreateImageList(int width, int height,
                                               const std::vector<Image>& images) override;
    std::unique_ptr<ImageList> CreateScaledImageList(int width, int height, ImagesForDpi draw) override;
    void Run() override;
    bool Terminated() const override { return terminated_; }

    std::uint32_t TickCount() override;
    void ProcessMessages() override;
    void WaitForEvent(std::uint32_t timeoutMs) override;

    HINSTANCE Instance() const { return instance_; }
    // Registered when first needed: each registration costs a fraction of a
    // millisecond before the palette shows, which has neither.
    void NeedPanelClass();
    void NeedTimersClass();
    TimerHost& Timers() { return *timers_; }
    FolderWatches& Watches() { return watches_; }
    const Text& Title() const { return title_; }
    const std::vector<Win32Form*>& Forms() const { return forms_; }
    // The first form created; closing it ends the program.
    bool IsMainForm(const Win32Form& form) const { return main_ == &form; }
    // Blocks for one message and dispatches it, serving the watched folders
    // while it waits; false once the loop must end.
    bool PumpOne();
    // Makes one window of a hidden form when no message waits; false when
    // there was none to make or a message waits.
    bool RealizeHiddenFormStep();
    // While Run() shows the main form, tooltips and timers wait for the first
    // moment that no message waits: nobody can point at a control before it
    // shows, and a tick a few milliseconds later is no later than the user
    // can tell. Both cost milliseconds before the window would show.
    bool StartDeferred() const { return startDeferred_; }
    // Makes the tooltips and starts the timers deferred at the start; also
    // when a modal loop begins before the first idle moment.
    void EndStartDeferral();
    // Ends Run() and every nested loop; wakes a loop blocked in GetMessage.
    void Terminate();
    void Forget(const Win32Form& form);

private:
    void Dispatch(MSG& message);
    bool MessageWaiting();
    // EndStartDeferral at the first idle moment; false when none was due.
    bool EndStartDeferralIfIdle();

    HINSTANCE instance_;
    std::unique_ptr<TimerHost> timers_;
    FolderWatches watches_;
    Text title_;
    std::vector<Win32Form*> forms_;
    Win32Form* main_ = nullptr;
    bool hadMainForm_ = false;
    bool allRealized_ = false;  // no hidden form left to make ahead of use
    bool startDeferred_ = false;
    bool panelClass_ = false;
    bool timersClass_ = false;
    bool terminated_ = false;
};

}  // namespace widgets::win32
