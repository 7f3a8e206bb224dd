// The launcher's window: a GTK 3 window holding one WebKitGTK view of the embedded page. The page
// is served from a custom URI scheme, which is the application's own origin; it reaches the
// launcher only through the bridge object's invoke and listen.
#include "launcher/shell_gtk.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include "launcher/context.h"
#include "launcher/task_pool.h"
#include "launcher/uri_list.h"

// The shell runs on two kinds of thread. GTK and WebKit callbacks arrive on the window's thread,
// while the launcher's core calls in from workers, so work that touches the window or the view
// goes through run_on_main. A page call enters at on_script_message, is passed to the on_command
// hook and returns through its reply; events travel the other way as scripts evaluated in the
// view. alive_, window_ and view_ are set up in run and cleared by the window's destroy handler,
// so jobs queued late find null pointers and do nothing.
static const char* const app_scheme = "vexa";
static const char* const app_origin = launcher_own_origin;
static bool automation_requested = false;

// Call this before shell_gtk_run: GTK start-up and make_view read what is set here, and neither
// looks again. The zero passed to setenv keeps a value the user has already put in the
// environment.
void shell_gtk_set_args(int argc, char** argv) {
  // The view's setting alone still leaves GL work in this process; set before GTK starts.
  setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  for (int i = 1; i < argc; i++)
    if (strcmp(argv[i], "--automation") == 0) automation_requested = true;
}

// Runs job once on the thread of the default main context. When the calling thread already owns
// that context, GLib calls the job before this returns; otherwise it is queued, so callers may not
// assume it has run. The heap copy keeps the job alive until then, and the destroy notifier frees
// it on either path.
static void run_on_main(std::function<void()> job) {
  auto* heap = new std::function<void()>(std::move(job));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        // Any other return value would make GLib run the job again.
        return G_SOURCE_REMOVE;
      },
      heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

class gtk_shell final : public launcher_shell {
 public:
  gtk_shell(const app_context& context, const shell_hooks& hooks) : context_(context), hooks_(hooks), pool_(4) {}

  std::optional<std::string> run();

  // True means the script was handed over, not that the page has heard it. An event "drag-enter"
  // with a null payload becomes window.dispatchEvent(new CustomEvent("vexa:drag-enter", {detail:
  // null})); and a page listener therefore needs the "vexa:" prefix.
  bool emit(const std::string& event, const nlohmann::json& payload) override {
    if (!alive_) return false;
    // Both dumps escape everything outside ASCII, so the text is valid inside a script whatever it
    // holds, and they replace bytes that are not UTF-8, for which dump would otherwise throw.
    std::string script = "window.dispatchEvent(new CustomEvent(" +
                         nlohmann::json("vexa:" + event).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) +
                         ", {detail: " + payload.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + "}));";
    // view_ is tested inside the job, on the window's thread: the window may be destroyed between
    // the check of alive_ above and the moment the job runs.
    run_on_main([this, script] {
      if (view_)
        webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
    });
    return true;
  }
  bool hide_window(const std::string& label) override {
    return window_op(label, [](GtkWindow* w) { gtk_widget_hide(GTK_WIDGET(w)); });
  }
  bool show_window(const std::string& label) override {
    return window_op(label, [](GtkWindow* w) { gtk_widget_show(GTK_WIDGET(w)); });
  }
  bool focus_window(const std::string& label) override {
    return window_op(label, [](GtkWindow* w) { gtk_window_present(w); });
  }
  void run_task(std::function<void()> task) override { pool_.run(std::move(task)); }
  std::optional<std::string> pick_path(const file_dialog& request) override;
  bool ask_warning(const message_dialog& request) override;

 private:
  // There is one window, so a label other than the configured one gives false. True says only that
  // op was handed over; it is skipped if the window has gone by then. op is a plain function
  // pointer, so the lambdas passed in can capture nothing.
  bool window_op(const std::string& label, void (*op)(GtkWindow*)) {
    if (label != context_.window.label || !alive_) return false;
    run_on_main([this, op] {
      if (window_) op(GTK_WINDOW(window_));
    });
    return true;
  }
  // Runs job on the window's thread and waits for its result (a task's dialog).
  template <class T>
  T on_main_and_wait(std::function<T()> job) {
    // The owner of the main context runs the job directly, as there is no other thread to hand it
    // to.
    if (g_main_context_is_owner(g_main_context_default())) return job();
    // A promise cannot be copied but std::function needs copyable captures, hence the shared
    // pointer.
    auto done = std::make_shared<std::promise<T>>();
    std::future<T> result = done->get_future();
    run_on_main([job, done] { done->set_value(job()); });
    return result.get();
  }

  GtkWidget* make_window();
  WebKitWebView* make_view();

  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self);
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static gboolean on_drag_motion(GtkWidget*, GdkDragContext*, gint, gint, guint, gpointer self);
  static void on_drag_leave(GtkWidget*, GdkDragContext*, guint, gpointer self);
  static void on_drag_data(GtkWidget*, GdkDragContext* drag, gint, gint, GtkSelectionData* data, guint, guint time,
                           gpointer self);
  static WebKitWebView* on_automation_view(WebKitAutomationSession*, gpointer self);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);

  // The context and the hooks are references, not copies: the caller's objects have to outlive
  // their use by the shell.
  const app_context& context_;
  const shell_hooks& hooks_;
  task_pool pool_;
  // Atomic because emit and window_op read it from any thread. It is false until run has built the
  // window and started the first load, and false again once the window is destroyed.
  std::atomic<bool> alive_{false};
  // The window and view pointers are plain, not atomic: read them only on the window's thread, as
  // the jobs given to run_on_main do.
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  WebKitWebContext* web_context_ = nullptr;
  // True between the first motion of a drag and its leave or drop, so that the page gets one
  // "drag-enter" for a whole stream of motion signals.
  bool dragging_ = false;
  // The page's web process ended: whether the reloaded page is still to hear of it, and when it was back.
  std::optional<std::chrono::steady_clock::time_point> page_back_at_;  // when the reloaded page was whole
  bool announce_reload_ = false;  // a reload after a loss has not finished loading yet
};

// Answers one request of the page from launcher_serve. A request without a path is served as "/",
// and every status other than 200 reaches the page as the same "not found" load error.
void gtk_shell::on_scheme_request(WebKitURISchemeRequest* request, gpointer self) {
  auto* shell = static_cast<gtk_shell*>(self);
  const char* path = webkit_uri_scheme_request_get_path(request);
  served_asset asset = launcher_serve(shell->context_, path ? path : "/");
  if (asset.status != 200) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // g_bytes_new copies the body, so the response does not depend on asset, which ends with this
  // function.
  GBytes* bytes = g_bytes_new(asset.body.data(), asset.body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(asset.body.size()));
  webkit_uri_scheme_response_set_content_type(response, asset.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  if (!asset.csp.empty()) soup_message_headers_append(headers, "Content-Security-Policy", asset.csp.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// Sends the answer as JSON text, not as a script object: {"ok":true,"value":...} or
// {"ok":false,"error":"..."}, which the receiving side has to parse. Bytes that are not UTF-8 are
// replaced, since dump would otherwise throw on them.
static void reply_with(JSCContext* js, WebKitScriptMessageReply* reply, const command_answer& a) {
  nlohmann::ordered_json out = {{"ok", a.ok}, {a.ok ? "value" : "error", a.value}};
  std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  JSCValue* v = jsc_value_new_string(js, text.c_str());
  webkit_script_message_reply_return_value(reply, v);
  g_object_unref(v);
}

// A page call: {command, args} or {command, bytes}. Only the window "main" showing the app's own
// origin may call; the answer goes back through the reply once, from the window's thread.
gboolean gtk_shell::on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                      gpointer self) {
  auto* shell = static_cast<gtk_shell*>(self);
  JSCContext* js = jsc_value_get_context(value);
  auto answer_now = [js, reply](const command_answer& a) { reply_with(js, reply, a); };

  // Before the view exists and after the window is destroyed there is no address to compare, and
  // the call is refused like one from another origin.
  const char* uri = shell->view_ ? webkit_web_view_get_uri(shell->view_) : nullptr;
  if (!uri || strncmp(uri, app_origin, strlen(app_origin)) != 0 || !jsc_value_is_string(value)) {
    answer_now(command_answer::failure("calls are accepted only from the launcher's own page"));
    return TRUE;
  }
  char* text = jsc_value_to_string(value);
  // Parsing with exceptions off turns bad JSON into a discarded value. That is no object, so the
  // next test answers it as "malformed call".
  nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
  g_free(text);
  command_call call;
  // The order of the tests matters: a member is looked up only in an object, and its type is read
  // only once it is known to be there.
  if (!message.is_object() || !message.contains("command") || !message["command"].is_string()) {
    answer_now(command_answer::failure("malformed call"));
    return TRUE;
  }
  call.name = message["command"].get<std::string>();
  // The shell's own operations pass only by the permission tables; the launcher never sees them.
  if (launcher_is_shell_operation(call.name)) {
    answer_now(launcher_shell_operation(shell->context_, shell->context_.window.label, launcher_own_origin, call.name));
    return TRUE;
  }
  // Only the presence of "bytes" is recorded; the data itself is not put into the call. Without
  // "args" the call keeps its default, an empty object, and with it the value is passed on
  // whatever its JSON type, so the handler has to check it.
  call.bytes_payload = message.contains("bytes");
  if (message.contains("args")) call.args = message["args"];

  // The answer may come from a worker thread: keep the reply and hand it back on the main loop.
  webkit_script_message_reply_ref(reply);
  g_object_ref(js);
  // Shared by all copies of respond, so the first answer wins and later ones are dropped. A second
  // one would use the reply again and release the references taken above twice.
  auto answered = std::make_shared<std::atomic<bool>>(false);
  call.respond = [js, reply, answered](const command_answer& a) {
    if (answered->exchange(true)) return;
    // The answer is captured by value because the caller's object may be gone when the job runs.
    run_on_main([js, reply, a] {
      reply_with(js, reply, a);
      webkit_script_message_reply_unref(reply);
      g_object_unref(js);
    });
  };
  // The handler gets the call by mutable reference and may move its members away, so the name and
  // the responder needed for a "not found" answer are copied first.
  std::string name = call.name;
  auto respond = call.respond;
  // Unlike the other hooks, on_command is called without a test for being set, so a shell needs
  // one. A handler that returns false should leave the answering to this line.
  if (!shell->hooks_.on_command(*shell, call)) respond(command_answer::failure(command_not_found(name)));
  return TRUE;
}

// Only the app's own origin is ever shown: links, redirects, new windows and dropped files that
// would navigate elsewhere are refused.
gboolean gtk_shell::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                     gpointer) {
  // FALSE leaves responses to WebKit's default handling; the decisions below concern navigations
  // and new windows.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // The type is tested as well as the address: a link that asks for a new window is refused even
  // when it points to the app's own origin.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && uri && strncmp(uri, app_origin, strlen(app_origin)) == 0)
    webkit_policy_decision_use(decision);
  else
    webkit_policy_decision_ignore(decision);
  return TRUE;
}

gboolean gtk_shell::on_drag_motion(GtkWidget*, GdkDragContext* drag, gint, gint, guint time, gpointer self) {
  auto* shell = static_cast<gtk_shell*>(self);
  if (!shell->dragging_) {
    shell->dragging_ = true;
    shell->emit("drag-enter", nullptr);
  }
  // Every motion has to be answered. make_window asks GTK for its default drop handling only, so
  // GTK does not accept the drag by itself.
  gdk_drag_status(drag, GDK_ACTION_COPY, time);
  return TRUE;
}

// GTK signals a leave before a drop too, so after a successful drop the page sees "drag-leave"
// first and "dropped" later.
void gtk_shell::on_drag_leave(GtkWidget*, GdkDragContext*, guint, gpointer self) {
  auto* shell = static_cast<gtk_shell*>(self);
  if (!shell->dragging_) return;
  shell->dragging_ = false;
  shell->emit("drag-leave", nullptr);
}

void gtk_shell::on_drag_data(GtkWidget*, GdkDragContext* drag, gint, gint, GtkSelectionData* data, guint, guint time,
                             gpointer self) {
  auto* shell = static_cast<gtk_shell*>(self);
  shell->dragging_ = false;
  window_event event;
  event.kind = window_event::drop;
  const guchar* raw = gtk_selection_data_get_data(data);
  gint length = gtk_selection_data_get_length(data);
  // The length is negative when the transfer failed. The list then stays empty but the hook is
  // still called, so the page can receive "dropped" with an empty array.
  if (raw && length > 0) event.paths = uri_list_paths(std::string(reinterpret_cast<const char*>(raw), length));
  gtk_drag_finish(drag, TRUE, FALSE, time);
  if (shell->hooks_.on_window_event) shell->hooks_.on_window_event(*shell, event);
}

// Hands WebDriver the view that is already shown instead of making a new one. WebKit expects a
// view created as controlled by automation, which make_view does under the same flag.
WebKitWebView* gtk_shell::on_automation_view(WebKitAutomationSession*, gpointer self) {
  return static_cast<gtk_shell*>(self)->view_;
}

static const char* termination_reason(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED: return "its web process crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT: return "its web process ran out of memory";
    default: return "its web process was ended";
  }
}

// A driver fault or lack of memory can end the page's web process while the launcher lives on.
// The page comes back once; a second loss while it comes back or soon after it did would likely
// repeat, so the player is told instead and the window stays closable. "Soon" (a minute) counts from
// the page being whole again, not from the first loss: a busy machine takes longer to bring it back.
void gtk_shell::on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                          gpointer self) {
  auto* shell = static_cast<gtk_shell*>(self);
  // The hook runs for every loss, before the choice between reloading and giving up, because the
  // page's work is gone in both cases.
  if (shell->hooks_.on_page_lost) shell->hooks_.on_page_lost(*shell);
  auto now = std::chrono::steady_clock::now();
  // With the page whole again at second 0, a loss at second 59 counts as a repeat and one at
  // second 60 earns another reload. A loss during the reload is caught by announce_reload_, as
  // page_back_at_ is not yet set or is still that of an earlier reload.
  bool again = shell->announce_reload_ ||
               (shell->page_back_at_ && now - *shell->page_back_at_ < std::chrono::seconds(60));
  fprintf(stderr, "[launcher] the page stopped: %s\n", termination_reason(reason));
  if (!again) {
    // Set before the load starts, so that on_load_changed can tell this load from the first one.
    shell->announce_reload_ = true;
    std::string page = std::string(app_origin) + shell->context_.window.page;
    webkit_web_view_load_uri(view, page.c_str());
    return;
  }
  if (!shell->window_) return;
  GtkWidget* dialog = gtk_message_dialog_new(GTK_WINDOW(shell->window_), GTK_DIALOG_DESTROY_WITH_PARENT,
                                             GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                                             "The launcher's page stopped twice (%s).", termination_reason(reason));
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog),
                                           "Close the launcher and start it again. Any plugin import that was "
                                           "running was cancelled and nothing of it was kept.");
  gtk_window_set_title(GTK_WINDOW(dialog), (shell->context_.window.title + ": the page stopped").c_str());
  // The dialog is shown without gtk_dialog_run, so this signal handler returns at once and the
  // main window still takes a close; the response signal destroys the dialog.
  g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(dialog);
}

// The first load of the page passes through here with announce_reload_ false and is ignored. After
// a loss, the finished reload clears the flag, starts the minute in which another loss counts as a
// repeat, and only then tells the page, whose document has loaded by that time.
void gtk_shell::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* shell = static_cast<gtk_shell*>(self);
  if (event != WEBKIT_LOAD_FINISHED || !shell->announce_reload_) return;
  shell->announce_reload_ = false;
  shell->page_back_at_ = std::chrono::steady_clock::now();
  fprintf(stderr, "[launcher] the page is back\n");
  shell->emit("page-reloaded", nullptr);
}

// Blocks the calling task until the dialog is answered. The request is copied into the job, and
// the dialog runs its own inner main loop, so events and other queued jobs go on meanwhile.
std::optional<std::string> gtk_shell::pick_path(const file_dialog& request) {
  return on_main_and_wait<std::optional<std::string>>([this, request]() -> std::optional<std::string> {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        request.title.c_str(), GTK_WINDOW(window_),
        request.folder ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
        GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    if (!request.start_folder.empty())
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), request.start_folder.c_str());
    if (!request.folder) {
      for (const dialog_filter& f : request.filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, f.name.c_str());
        // Extensions come without the dot: "zip" becomes the pattern "*.zip".
        for (const std::string& ext : f.extensions) gtk_file_filter_add_pattern(filter, ("*." + ext).c_str());
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
      }
    }
    std::optional<std::string> chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
      // The name is null when the choice has no local path; the caller then gets none, just as for
      // a cancelled dialog.
      if (char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
        chosen = name;
        g_free(name);
      }
    }
    gtk_widget_destroy(dialog);
    return chosen;
  });
}

bool gtk_shell::ask_warning(const message_dialog& request) {
  return on_main_and_wait<bool>([this, request] {
    // The message goes through "%s" so that a percent sign in it is shown as it is and not read as
    // a format.
    GtkWidget* dialog = gtk_message_dialog_new(GTK_WINDOW(window_), GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING,
                                               GTK_BUTTONS_NONE, "%s", request.message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), request.title.c_str());
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), request.cancel.c_str(), GTK_RESPONSE_CANCEL, request.confirm.c_str(),
                           GTK_RESPONSE_ACCEPT, nullptr);
    // Only the confirming button counts. Escape or closing the dialog gives another response and
    // so returns false.
    bool confirmed = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    gtk_widget_destroy(dialog);
    return confirmed;
  });
}

// Builds the window from the configuration but does not show it; run does that once the view is
// inside.
GtkWidget* gtk_shell::make_window() {
  const launcher_window_config& w = context_.window;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), w.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), w.width, w.height);
  GdkGeometry hints{};
  // The mask GDK_HINT_MIN_SIZE makes GTK read just these two fields of the structure.
  hints.min_width = w.min_width;
  hints.min_height = w.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(window), w.resizable);
  gtk_window_set_decorated(GTK_WINDOW(window), w.decorations);
  gtk_window_set_deletable(GTK_WINDOW(window), w.closable);
  gtk_window_set_accept_focus(GTK_WINDOW(window), w.focusable);
  gtk_window_set_focus_on_map(GTK_WINDOW(window), w.focus);

  // Until the page paints, the window shows the page's own background colour.
  char css[96];
  // CSS takes colours from 0 to 255 but alpha from 0 to 1, so an alpha of 255 is written as 1 and
  // 51 as 0.2. The longest result is 58 characters, well within the buffer.
  snprintf(css, sizeof css, "window { background-color: rgba(%d,%d,%d,%g); }", w.background[0], w.background[1],
           w.background[2], w.background[3] / 255.0);
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);

  if (w.drops) {
    // The window, not the web view, takes drops: the view would navigate to a dropped file.
    static const GtkTargetEntry targets[] = {{const_cast<char*>("text/uri-list"), 0, 0}};
    // With the default drop handling GTK fetches the data itself and delivers it to on_drag_data.
    // The motion part is not asked for, which is why on_drag_motion sets the status.
    gtk_drag_dest_set(window, GTK_DEST_DEFAULT_DROP, targets, 1, GDK_ACTION_COPY);
    g_signal_connect(window, "drag-motion", G_CALLBACK(on_drag_motion), this);
    g_signal_connect(window, "drag-leave", G_CALLBACK(on_drag_leave), this);
    g_signal_connect(window, "drag-data-received", G_CALLBACK(on_drag_data), this);
  }
  return window;
}

// The order matters: the scheme is registered on the context before anything loads from it, and
// the context and the content manager are complete before the view is created, since a view takes
// both only at construction.
WebKitWebView* gtk_shell::make_view() {
  web_context_ = webkit_web_context_new_ephemeral();  // the view stores nothing on disk
  webkit_web_context_register_uri_scheme(web_context_, app_scheme, on_scheme_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_);
  webkit_security_manager_register_uri_scheme_as_secure(security, app_scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, app_scheme);
  if (automation_requested) {
    webkit_web_context_set_automation_allowed(web_context_, TRUE);
    // The session exists only once a driver connects, so its own signal is hooked up from inside
    // this one.
    g_signal_connect(web_context_, "automation-started",
                     G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
                       g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_view), self);
                     }),
                     this);
  }

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "vexa", nullptr);
  // The detail after "::" has to equal the name registered in the line above, or calls from the
  // page reach no handler.
  g_signal_connect(content, "script-message-with-reply-received::vexa", G_CALLBACK(on_script_message), this);
  // Injected at document start, so these scripts have run before the page's own; frames inside the
  // page do not get them.
  for (const std::string& api : context_.api_scripts) {
    WebKitUserScript* script = webkit_user_script_new(api.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }

  WebKitSettings* settings = webkit_settings_new_with_settings(
      "enable-javascript", TRUE, "enable-developer-extras", FALSE, "enable-back-forward-navigation-gestures", FALSE,
      "javascript-can-open-windows-automatically", FALSE, nullptr);
  // Compositing on the software GL driver costs a second of shader compiles before the first paint
  // and its thread is what crashes under load; the page is a static document without it.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_, "user-content-manager",
                                            content, "settings", settings, "is-controlled-by-automation",
                                            automation_requested ? TRUE : FALSE, nullptr));
  // The view holds its own references to the settings and the content manager, so the local ones
  // are given up.
  g_object_unref(settings);
  g_object_unref(content);
  const uint8_t* bg = context_.window.background;
  // GdkRGBA wants every channel from 0 to 1: a byte of 51 becomes 0.2 and 255 becomes 1.
  GdkRGBA rgba{bg[0] / 255.0, bg[1] / 255.0, bg[2] / 255.0, bg[3] / 255.0};
  webkit_web_view_set_background_color(view, &rgba);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
  return view;
}

std::optional<std::string> gtk_shell::run() {
  // The checking form of gtk_init reports a missing display instead of ending the process, so the
  // reason can go back to launcher_main. An empty DISPLAY is reported as not set.
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = g_getenv("DISPLAY");
    return std::string("cannot open the display") + (display && *display ? std::string(" ") + display : std::string(" (DISPLAY is not set)"));
  }
  if (context_.window.dark_theme)
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);

  window_ = make_window();
  view_ = make_view();
  // A WebKit view is a drop target of its own; with that removed, drags over it reach the window's
  // handlers.
  if (context_.window.drops) gtk_drag_dest_unset(GTK_WIDGET(view_));
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     auto* shell = static_cast<gtk_shell*>(self);
                     // alive_ falls first, so new calls to emit and window_op are refused; the
                     // null pointers then stop the jobs already queued. Leaving the main loop lets
                     // run return.
                     shell->alive_ = false;
                     shell->view_ = nullptr;
                     shell->window_ = nullptr;
                     gtk_main_quit();
                   }),
                   this);
  std::string page = std::string(app_origin) + context_.window.page;
  webkit_web_view_load_uri(view_, page.c_str());
  // Set before on_start, so that the hook and the threads it starts can already use emit and the
  // window operations.
  alive_ = true;
  if (context_.window.visible) gtk_widget_show_all(window_);
  if (hooks_.on_start) hooks_.on_start(*this);
  gtk_main();
  return std::nullopt;
}

// shell_gtk_set_args has to come first if automation is wanted, as the flag is read while the view
// is built. The call returns when the window is destroyed or GTK could not start.
std::optional<std::string> shell_gtk_run(const app_context& context, const shell_hooks& hooks) {
  // Tasks and threads may still hold the shell when the window closes; it lives until the process
  // ends.
  auto* shell = new gtk_shell(context, hooks);
  return shell->run();
}
