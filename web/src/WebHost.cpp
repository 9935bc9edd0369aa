// The browser's side of the platform: the page's canvas, dialog, downloads and messages, reached
// through web/page.js.

#include "WebHost.hpp"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "BitmapBytes.hpp"
#include "CanvasOrder.hpp"
#include "platform/Errors.hpp"

namespace web {

namespace {

// Suspends the C++ call until the page's next event promise resolves. The integer fields go into
// the four-int array (the byte address shifted by 2 gives the HEAP32 index), and "| 0" turns a
// missing field into 0. The text is converted to Windows-1252 bytes and kept in Zeit.answer, and
// their count goes into the fourth slot.
EM_ASYNC_JS(int, NextEventFromPage, (int32_t * fields), {
    const event = await Zeit.next();
    HEAP32[fields >> 2] = event.a | 0;
    HEAP32[(fields >> 2) + 1] = event.b | 0;
    HEAP32[(fields >> 2) + 2] = event.c | 0;
    Zeit.answer = Zeit.toWindows1252(event.text || "");
    HEAP32[(fields >> 2) + 3] = Zeit.answer.length;
    return event.kind;
});

// Copies the bytes kept by the last NextEventFromPage call, so it must run before the next call
// replaces them.
EM_JS(void, CopyAnswer, (uint8_t * to), { HEAPU8.set(Zeit.answer, to); });

// Strings cross as byte ranges with explicit lengths rather than NUL-terminated strings, so a text
// with any byte, NUL included, passes whole.
EM_JS(void, AskInPage,
      (const uint8_t* prompt, int promptLength, const uint8_t* text, int textLength), {
          Zeit.ask(Zeit.fromWindows1252(HEAPU8.subarray(prompt, prompt + promptLength)),
                   Zeit.fromWindows1252(HEAPU8.subarray(text, text + textLength)));
      });

// Passes the whole buffer with its size plus the rectangle to show; the buffer must already be in
// the canvas's byte order.
EM_JS(void, ShowPixels,
      (const uint32_t* rgba, int width, int height, int left, int top, int w, int h),
      { Zeit.show(rgba, width, height, left, top, w, h); });

EM_JS(void, DownloadFromPage,
      (const uint8_t* name, int nameLength, const uint8_t* bytes, int length, const char* type), {
          Zeit.download(Zeit.fromWindows1252(HEAPU8.subarray(name, name + nameLength)),
                        HEAPU8.slice(bytes, bytes + length), UTF8ToString(type));
      });

EM_JS(void, SayInPage, (const uint8_t* text, int length, int error),
      { Zeit.say(Zeit.fromWindows1252(HEAPU8.subarray(text, text + length)), Boolean(error)); });

EM_JS(void, BeepInPage, (), { Zeit.beep(); });

EM_JS(void, SetCaption, (const uint8_t* text, int length),
      { document.title = Zeit.fromWindows1252(HEAPU8.subarray(text, text + length)); });

// Name and unit are read as NUL-terminated strings through UTF8ToString, not as Windows-1252 byte
// ranges like the texts above.
EM_JS(void, DefineValueControl,
      (int value, const char* name, const char* unit, double lowest, double highest, double step,
       int decimals),
      {
          Zeit.defineValue(value, UTF8ToString(name), UTF8ToString(unit), lowest, highest, step,
                           decimals);
      });

EM_JS(void, ShowControls,
      (int enabled, int paused, int singleStep, int projector, const char* eccentricity,
       const char* obliquity, const char* phase),
      {
          Zeit.showControls(
              Boolean(enabled), Boolean(paused), Boolean(singleStep), Boolean(projector),
              [ UTF8ToString(eccentricity), UTF8ToString(obliquity), UTF8ToString(phase) ]);
      });

// Each of these three calls asks the page for its device size again.
EM_JS(int, PageWidth, (), { return Zeit.deviceSize().width; });
EM_JS(int, PageHeight, (), { return Zeit.deviceSize().height; });
EM_JS(double, PageRatio, (), { return Zeit.deviceSize().ratio; });

const uint8_t* Bytes(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

int Length(const std::string& text) {
    return static_cast<int>(text.size());
}

// For example, program name "P" with status "run" gives "P: run", and an empty status gives "P"
// alone.
std::string Caption(const GraphCore::GraphStateRec& state) {
    return state.StatusText.empty() ? state.ProgramName
                                    : state.ProgramName + ": " + state.StatusText;
}

} // namespace

// Text is sized from the fourth field and copied only when non-empty, so an empty text makes no
// second call into the page.
Event NextEvent() {
    int32_t fields[4] = {};
    Event event;
    event.What = static_cast<Event::Kind>(NextEventFromPage(fields));
    event.A = fields[0];
    event.B = fields[1];
    event.C = fields[2];
    event.Text.resize(static_cast<size_t>(fields[3]));
    if (!event.Text.empty()) {
        CopyAnswer(reinterpret_cast<uint8_t*>(event.Text.data()));
    }
    return event;
}

WebHost::WebHost(GraphCore::Graphics& graphics, std::function<std::string()> table)
    : graphics_(graphics), table_(std::move(table)) {
    // canvas_ is still null here, so Resize makes the first surface, makes it the drawing target
    // and runs RedrawProc if one is set.
    Resize(PageWidth(), PageHeight(), PageRatio());
    // As the desktop's window on creation: the screen, the surface, the letter cell, the
    // running text's start.
    graphics_.GraphState.CharHeight = canvas_->TextHeight("T");
    graphics_.GraphState.CharWidth = canvas_->TextWidth("T");
    graphics_.SetTextCursor(graphics_.GraphState.CharWidth, graphics_.GraphState.CharHeight);
}

WebHost::~WebHost() {
    // Only a target that still points at this host's canvas is cleared, so graphics is left
    // holding no pointer to the canvas freed with this host.
    if (graphics_.GraphState.GraphCanvas == canvas_.get()) {
        graphics_.GraphState.GraphCanvas = nullptr;
    }
}

// A new surface for a new size or ratio; the program draws its picture again on it (as the
// desktop's window does), or the old picture is carried over where no redraw is possible.
void WebHost::Resize(int32_t width, int32_t height, double ratio) {
    // The ratio is made usable first, so the comparison uses the value the canvas keeps. Equal
    // size and ratio return without a new surface or a redraw.
    ratio = platform::Canvas::UsableRatio(ratio);
    if (canvas_ != nullptr && width == canvas_->Width() && height == canvas_->Height() &&
        ratio == canvas_->Ratio()) {
        return;
    }
    auto remade = std::make_unique<platform::Canvas>(width, height, ratio, &text_);
    if (canvas_ != nullptr) {
        // When a redraw procedure is set, the new surface starts blank and is drawn at the end of
        // this method. Otherwise the old pixels are copied. Pen, brush and font are carried over
        // either way.
        if (graphics_.RedrawProc == nullptr) {
            remade->CopyPicture(*canvas_);
        }
        remade->PenState() = canvas_->PenState();
        remade->BrushState() = canvas_->BrushState();
        remade->SetFont(canvas_->Font());
    }
    // Each drawing on the canvas widens changed_ to cover it; ShowChanges sends that rectangle and
    // clears it.
    remade->SetChangeListener(
        [this](const platform::Rect& rect) { changed_ = changed_.United(rect); });
    // This must be decided before canvas_ is replaced. If GraphCanvas had been pointed elsewhere,
    // it stays there and no redraw runs.
    const bool current = canvas_ == nullptr || graphics_.GraphState.GraphCanvas == canvas_.get();
    if (current) {
        graphics_.GraphState.GraphCanvas = remade.get();
    }
    canvas_ = std::move(remade);
    // The page is the program's screen.
    graphics_.GraphState.ScreenWidth = width;
    graphics_.GraphState.ScreenHeight = height;
    // The whole new surface counts as changed, so the next ShowChanges sends all of it.
    changed_ = canvas_->Image().Bounds();
    if (graphics_.RedrawProc != nullptr && current) {
        graphics_.RedrawProc();
    }
}

void WebHost::Handle(const Event& event) {
    switch (event.What) {
    case Event::Kind::Tick: {
        // The caption is set before the tick procedure runs, so a status set during a tick appears
        // on the following tick.
        const std::string caption = Caption(graphics_.GraphState);
        SetCaption(Bytes(caption), Length(caption));
        if (graphics_.GraphState.TickProc != nullptr) {
            graphics_.GraphState.TickProc();
        }
        break;
    }
    case Event::Kind::Key:
        // While a question waits, keys are dropped instead of going into the key buffer.
        if (!asking_) {
            graphics_.AppendKey(static_cast<uint8_t>(event.A));
        }
        break;
    case Event::Kind::Resize:
        // The page sends the ratio times 1000 as an integer: 1500 becomes 1.5.
        Resize(event.A, event.B, event.C / 1000.0);
        break;
    case Event::Kind::Table:
        SaveTable();
        break;
    case Event::Kind::Quit:
        // The throw unwinds out of the tick and out of any question waiting in AskString.
        throw ProgramEnd{};
    case Event::Kind::Control:
        Act(event);
        break;
    case Event::Kind::Answer:
    case Event::Kind::Cancel:
        // These reach Handle only when no question is waiting; AskString takes them itself.
        break; // only a question waits for these
    }
}

void WebHost::AttachControls(EotProgram::Controls& controls) {
    // The host keeps a plain pointer to the controls; Act and ShowControlState use it later and do
    // nothing while it is null.
    controls_ = &controls;
    // The page tells the controls apart by this integer, which comes back as event.B in Value
    // actions.
    for (const auto value : {EotProgram::RunValue::Eccentricity, EotProgram::RunValue::Obliquity,
                             EotProgram::RunValue::Phase}) {
        const EotProgram::ValueControl& control = EotProgram::ControlOf(value);
        DefineValueControl(static_cast<int>(value), control.Name, control.Unit,
                           static_cast<double>(control.Lowest),
                           static_cast<double>(control.Highest), static_cast<double>(control.Step),
                           control.Decimals);
    }
    ShowControlState();
}

// A control's action, through the same calls as the desktop's control panel.
void WebHost::Act(const Event& event) {
    if (controls_ == nullptr) {
        return;
    }
    // For the toggles B is the new state; for Value it is the control's index.
    const bool on = event.B != 0;
    switch (static_cast<Event::Action>(event.A)) {
    case Event::Action::Pause:
        controls_->SetPaused(on);
        break;
    case Event::Action::SingleStep:
        controls_->SetSingleStep(on);
        break;
    case Event::Action::Step:
        controls_->OneStep();
        break;
    case Event::Action::NewParameters:
        controls_->NewParameters();
        break;
    case Event::Action::SavePicture:
        controls_->SavePicture();
        break;
    case Event::Action::ProjectorColours:
        controls_->SetProjectorColours(on);
        break;
    case Event::Action::End:
        controls_->End();
        break;
    case Event::Action::Value:
        // Only indices from 0 to Phase pass. Resetting stateShown_ makes the next ShowControlState
        // send the state even if it is unchanged, so after a refused entry the page's control
        // shows the value the program kept.
        if (event.B >= 0 && event.B <= static_cast<int32_t>(EotProgram::RunValue::Phase)) {
            stateShown_.reset(); // a refused value puts the control back
            controls_->SetValue(static_cast<EotProgram::RunValue>(event.B), event.Text);
        }
        break;
    }
}

void WebHost::ShowControlState() {
    if (controls_ == nullptr) {
        return;
    }
    const EotProgram::ControlState state = controls_->State();
    // Equal to the last state sent means no call to the page, so each frame does not resend it.
    if (stateShown_ == state) {
        return;
    }
    stateShown_ = state;
    const auto text = [&state](EotProgram::RunValue value) {
        return EotProgram::ValueText(EotProgram::ControlOf(value), state.ValueOf(value));
    };
    ShowControls(state.Enabled, state.Paused, state.SingleStep, state.ProjectorColours,
                 text(EotProgram::RunValue::Eccentricity).c_str(),
                 text(EotProgram::RunValue::Obliquity).c_str(),
                 text(EotProgram::RunValue::Phase).c_str());
}

void WebHost::ShowChanges() {
    ShowControlState();
    // changed_ may still cover a larger surface from before a resize, so it is clipped to the
    // current image. It is cleared before the pixels go out.
    const platform::Rect rect = changed_.Intersected(canvas_->Image().Bounds());
    changed_ = {};
    if (!rect.IsEmpty()) {
        platform::Pixels& image = canvas_->Image();
        // The image is in the canvas's order only during ShowPixels; the second swap restores the
        // program's order before anything draws again.
        SwapRedAndBlue(image, rect);
        ShowPixels(image.Data(), image.Width(), image.Height(), rect.Left, rect.Top, rect.Width,
                   rect.Height);
        SwapRedAndBlue(image, rect);
    }
}

// The question waits inside the tick that asked it, as a desktop's modal dialog does: the
// page's events go on meanwhile (ticks, size changes), keys belong to the dialog, and only the
// answer or the end lets the tick go on.
std::string WebHost::AskString(const std::string& prompt, const std::string& text) {
    // Keys are turned away from the key buffer before anything else. ShowChanges then sends the
    // picture as drawn up to the question.
    asking_ = true;
    ShowChanges();
    AskInPage(Bytes(prompt), Length(prompt), Bytes(text), Length(text));
    for (;;) {
        const Event event = NextEvent();
        if (event.What == Event::Kind::Answer) {
            asking_ = false;
            return event.Text;
        }
        if (event.What == Event::Kind::Cancel) {
            asking_ = false;
            throw ProgramEnd{}; // "Abbruch" or Esc in the dialog ends the program
        }
        // Other events are handled as usual, so Tick runs TickProc inside the waiting tick, and
        // Quit throws ProgramEnd out of this loop.
        Handle(event);
        ShowChanges();
    }
}

// A screenshot is a download; the page remembers the names it handed out, so the numbering goes
// on as in a folder that keeps its pictures.
std::string WebHost::SaveNewPicture(const std::string& fileName, const platform::Pixels& pixels,
                                    const platform::Rect& area) {
    // A name already handed out raises FileExistsError. downloaded_ belongs to this host, so a new
    // host starts with no names.
    if (downloaded_.count(fileName) != 0) {
        throw platform::FileExistsError("Das Bild " + fileName + " gibt es schon.");
    }
    // An empty area is refused before any bytes are built.
    if (area.IsEmpty()) {
        throw platform::InOutError("Das Bild konnte nicht gespeichert werden: " + fileName +
                                   " (kein Bildausschnitt)");
    }
    const std::vector<uint8_t> bytes = BitmapBytes(pixels, area);
    DownloadFromPage(Bytes(fileName), Length(fileName), bytes.data(),
                     static_cast<int>(bytes.size()), "image/bmp");
    // The name is recorded only after the download is handed to the page, so if BitmapBytes
    // throws, the name stays free.
    downloaded_.insert(fileName);
    return fileName;
}

bool WebHost::FileExists(const std::string& fileName) const {
    // "Exists" means downloaded by this host; no file outside the program is looked at.
    return downloaded_.count(fileName) != 0;
}

void WebHost::Beep() {
    BeepInPage();
}

void WebHost::ReportError(const std::exception& error) {
    const std::string text = platform::MessageOf(error);
    // The last argument 1 marks the message as an error; AnnounceSavedPicture passes 0.
    SayInPage(Bytes(text), Length(text), 1);
}

void WebHost::AnnounceSavedPicture(const std::string& path) {
    const std::string text = "Bild gespeichert: " + path;
    // The announcement also goes to standard output, besides the page.
    std::printf("%s\n", text.c_str());
    SayInPage(Bytes(text), Length(text), 0);
}

void WebHost::SaveTable() {
    // The table is built fresh at each request, under a fixed name that is not recorded in
    // downloaded_, so it can be downloaded again and again.
    const std::string bytes = table_();
    const std::string name = "zeitgleichung.csv";
    DownloadFromPage(Bytes(name), Length(name), Bytes(bytes), Length(bytes), "text/csv");
}

} // namespace web
