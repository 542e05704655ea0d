// The canvas shows the program's latest picture, drawn at the next display frame after it changed
// and never otherwise: a still screen costs nothing to show.

export function createPictureView(canvas) {
  const context = canvas.getContext("2d", { alpha: false });
  const image = context.createImageData(canvas.width, canvas.height);
  let latest = null;
  let drawPending = false;

  function draw() {
    drawPending = false;
    image.data.set(latest.rgba);
    context.putImageData(image, 0, 0);
  }

  return {
    // picture: { rgba, indices, colours } as views of the program's memory, which it overwrites
    // with the next picture.
    show(picture) {
      latest = picture;
      if (drawPending) return;
      drawPending = true;
      requestAnimationFrame(draw);
    },
    latest: () => latest,
  };
}
