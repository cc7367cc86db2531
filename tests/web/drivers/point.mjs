// The point of the page where a step aims, worked out in the page by every
// engine's driver alike (a function with no outer names, as it is sent as
// source): the centre of the element's rectangle, or a point `x`, `y` from its
// top-left corner, in whole pixels of the window's client area as the rows
// count them, and then the middle of that pixel. The element is scrolled into
// view first, as a user would. `selector` null aims at the client area itself;
// with no client area (the ended page) the viewport counts instead. Also gives
// the element's size, which is 0 for one not shown, and whether the page scrolled.
export function pointInPage(selector, {centre = true, x = 0, y = 0} = {}) {
  const area = document.getElementById('TForm1');
  const element = selector === null ? area : document.querySelector(selector);
  if (!element) throw new Error(`No element found for selector: ${selector}`);
  const before = [scrollX, scrollY];
  if (selector !== null) element.scrollIntoView({block: 'nearest', inline: 'nearest'});
  const origin = area ? area.getBoundingClientRect() : {left: 0, top: 0};
  const r = element.getBoundingClientRect();
  const bounds = {left: Math.round(r.left - origin.left), top: Math.round(r.top - origin.top),
    width: Math.round(r.width), height: Math.round(r.height)};
  const [left, top] = centre
    ? [bounds.left + Math.floor(bounds.width / 2), bounds.top + Math.floor(bounds.height / 2)]
    : [bounds.left + x, bounds.top + y];
  return {x: origin.left + left + 0.5, y: origin.top + top + 0.5, width: r.width, height: r.height,
    scrolled: scrollX !== before[0] || scrollY !== before[1]};
}
