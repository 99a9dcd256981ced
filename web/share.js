// Sharing a challenge code from the page: the browser's share sheet where it has one, else the
// link on the clipboard. The link is this page with ?code=, which opens on the code's card.
mergeInto(LibraryManager.library, {
  RunChaseShare: function (textPtr, codePtr) {
    var text = UTF8ToString(textPtr);
    var code = UTF8ToString(codePtr);
    var url = new URL(window.location.href);
    url.search = '?code=' + encodeURIComponent(code);
    var link = url.toString();
    function copy() {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(link).catch(function (e) { console.warn('runchase: cannot copy the link: ' + e); });
      } else {
        console.warn('runchase: no clipboard to copy the link to');
      }
    }
    if (navigator.share) {
      navigator.share({ title: 'Run Chase Cricket', text: text, url: link }).catch(function (e) {
        // A closed sheet is the player's choice; anything else falls back to the clipboard.
        if (!e || e.name !== 'AbortError') copy();
      });
    } else {
      copy();
    }
  },
});
