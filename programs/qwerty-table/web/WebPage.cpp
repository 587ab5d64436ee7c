/*
 * Builds the single HTML page the web table serves: a canvas sized to the table's client area and
 * an inline script that does all the work in the browser. The script fetches "table.bmp",
 * "version" and posts to "input" by relative address, so it only works when the page is loaded
 * from a path ending in a slash, where those names resolve beneath the same token. Pointer
 * positions are scaled from the canvas's on-screen box to its pixel size, so they arrive in table
 * pixels whatever the page zoom. The title is the only outside text put into the page, and it
 * passes through EscapeHtml first.
 */
#include "programs/qwerty-table/web/WebPage.h"

#include "table/TableLayout.h"

namespace {

// Escapes the five characters that matter in HTML text and attribute values, one byte at a time in
// a single pass, so an '&' that was already present is escaped once and never twice. Example: A<B
// & "C" becomes A&lt;B &amp; &quot;C&quot;.
std::string EscapeHtml(const std::string& text)
{
    std::string escaped;
    for (const char ch : text) {
        switch (ch) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        // Every other byte is copied unchanged, including the bytes of multi-byte UTF-8
        // characters, which the page declares as its charset.
        default: escaped += ch;
        }
    }
    return escaped;
}

// The page asks for the picture again whenever the table's version moves on: after its own
// input at once, else by polling, since the opponents play on the server's clock. Inputs go out
// one at a time and in order; moves waiting behind another request are merged into the last.
constexpr const char* kScript = R"JS(
const canvas = document.getElementById('table');
const context = canvas.getContext('2d', {alpha: false});
let shown = 0, wanted = 0, loading = false, down = false, polling = false, sending = false;
const queue = [];

async function load() {
  if (loading) return;
  loading = true;
  while (wanted !== shown) {
    const version = wanted;
    try {
      const reply = await fetch('table.bmp?v=' + version, {cache: 'no-store'});
      if (!reply.ok) break;
      const picture = await createImageBitmap(await reply.blob());
      context.drawImage(picture, 0, 0);
      picture.close();
      shown = version;
    } catch (e) { break; }
  }
  loading = false;
}
function moveOn(text) {
  const version = parseInt(text, 10);
  if (version > wanted) { wanted = version; load(); }
}
async function poll() {
  if (polling) return;
  polling = true;
  try { const reply = await fetch('version', {cache: 'no-store'}); if (reply.ok) moveOn(await reply.text()); } catch (e) {}
  polling = false;
}
async function pump() {
  if (sending) return;
  sending = true;
  while (queue.length) {
    const input = queue.shift();
    try {
      const reply = await fetch('input', {method: 'POST', body: input.kind + ' ' + input.x + ' ' + input.y});
      if (reply.ok) moveOn(await reply.text());
    } catch (e) {}
  }
  sending = false;
}
function send(kind, event) {
  const box = canvas.getBoundingClientRect();
  const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
  const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
  const input = {kind: kind, x: Math.min(Math.max(x, 0), canvas.width - 1), y: Math.min(Math.max(y, 0), canvas.height - 1)};
  const last = queue[queue.length - 1];
  if (kind === 'move' && last && last.kind === 'move') queue[queue.length - 1] = input; else queue.push(input);
  pump();
}
canvas.addEventListener('pointerdown', event => {
  event.preventDefault();
  if (event.button === 0 && !down) { down = true; canvas.setPointerCapture(event.pointerId); send('press', event); }
  else if (event.button === 2 && !down) send('right', event);
});
canvas.addEventListener('pointermove', event => { if (down) send('move', event); });
const release = event => { if (down && (event.type !== 'pointerup' || event.button === 0)) { down = false; send('release', event); } };
canvas.addEventListener('pointerup', release);
canvas.addEventListener('lostpointercapture', release);
canvas.addEventListener('contextmenu', event => event.preventDefault());
canvas.addEventListener('dragstart', event => event.preventDefault());
setInterval(poll, 100);
poll();
)JS";

}  // namespace

// The title is escaped before it goes into the title element; the script and the sizes are the
// page's own text and are inserted as they stand.
std::string TablePageHtml(const std::string& title)
{
    // The canvas's pixel size (its width and height attributes) and its CSS size are both the
    // table's client size, so at normal zoom one canvas pixel is one CSS pixel. If the page is
    // zoomed so that the box is twice as wide, a pointer 200 CSS pixels from the left edge is
    // still sent as x = 100.
    const std::string width = std::to_string(table_layout::kClientWidth);
    const std::string height = std::to_string(table_layout::kClientHeight);
    // touch-action: none keeps the browser from panning or zooming on touch, so pointer moves
    // reach the script's handlers, and the user-select rules stop a drag from selecting the page.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + EscapeHtml(title)
         + "</title>\n<style>html, body { margin: 0; padding: 0; background: #e4e6ea; }\n"
           "#table { display: block; width: " + width + "px; height: " + height
         + "px; touch-action: none; user-select: none; -webkit-user-select: none; }</style></head>\n"
           "<body><canvas id=\"table\" width=\"" + width + "\" height=\"" + height + "\"></canvas>\n<script>"
         + kScript + "</script></body></html>\n";
}
