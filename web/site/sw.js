// Keeps the game for playing offline: every file of the site is cached at install; a request is
// answered from the cache first, so a second visit starts without a network. A new build has a
// new version (made of its files' contents) and replaces the old cache when it takes over.
"use strict";
const CACHE = "hangblade-@VERSION@";
const FILES = [
  "./",
@FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("hangblade-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  // The page with any query (?autoplay&levels=1) is the same page.
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
