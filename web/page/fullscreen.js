// Fullscreen shows the stage alone: the picture at 4:3, as large as the screen allows, on black.

export function toggleFullscreen(stage) {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else {
    stage.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
  }
}

export function labelFullscreenButton(button) {
  const label = () => {
    button.textContent = document.fullscreenElement ? "Leave fullscreen" : "Fullscreen";
  };
  document.addEventListener("fullscreenchange", label);
  label();
}
