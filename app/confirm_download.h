#pragma once
// Stands in for the loading panel's confirm button, which is not built yet:
// once the whole-package downloader is prepared with files to fetch, the
// download is begun as if the player had confirmed it. Without it a first
// start waits at the confirmation for ever. The download's progress is
// logged, as the panel would show it.
namespace app {
// Call before the first scene loads (it creates the framework root).
void ConfirmDownloadWhenPrepared();
}  // namespace app
