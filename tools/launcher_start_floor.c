/* The floor of the launcher's start-up on this machine: the least a GTK 3 window with one
   WebKitGTK view can do before its first paint, with the launcher's window settings and a tiny
   page in the launcher's gold. The start benchmark measures it beside vexa-launcher.
     launcher-start-floor [window title] */
#include <stdlib.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

static const char page[] =
    "<!doctype html><html><body style=\"margin:0;background:#0d0a14\">"
    "<div style=\"height:40px;border-bottom:4px solid #ffc814\"></div></body></html>";

int main(int argc, char** argv) {
  setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), argc > 1 ? argv[1] : "Vexa Clash");
  gtk_window_set_default_size(GTK_WINDOW(window), 720, 700);
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  GtkWidget* view = webkit_web_view_new_with_context(webkit_web_context_new_ephemeral());
  webkit_web_view_set_settings(WEBKIT_WEB_VIEW(view), settings);
  g_object_unref(settings);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page, "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
