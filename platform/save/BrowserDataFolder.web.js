// The JavaScript half of BrowserDataFolder.web.cpp: IndexedDB behind a folder of the in-memory
// file system.
mergeInto(LibraryManager.library, {
  kyrron_mount_data_folder__deps: ['$FS', '$IDBFS'],
  kyrron_mount_data_folder: function (pathPointer, ready) {
    const root = UTF8ToString(pathPointer);
    const storage = Module.kyrronStorage = {ready: false, syncing: false, dirty: false, syncs: 0, error: null};
    // One copy at a time: IndexedDB would interleave two, and a change made meanwhile needs another.
    const send = () => {
      if (!storage.ready) return;
      if (storage.syncing) {
        storage.dirty = true;
        return;
      }
      storage.syncing = true;
      storage.dirty = false;
      FS.syncfs(false, (error) => {
        storage.syncing = false;
        storage.syncs++;
        storage.error = error ? String(error) : null;
        if (storage.dirty) send();
      });
    };
    const under = (path) => path === root || path.startsWith(root + '/');
    FS.mkdirTree(root);
    FS.mount(IDBFS, {}, root);
    // Every change to the folder passes through one of these; the copy starts after the change.
    const watch = (name, pathsOf) => {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(this, args);
        if (pathsOf(...args).some((path) => typeof path === 'string' && under(path))) send();
        return result;
      };
    };
    const streamPath = (stream) => [stream && stream.path];
    watch('write', streamPath);
    watch('ftruncate', (fd) => [FS.getStream(fd) && FS.getStream(fd).path]);
    watch('truncate', (path) => [path]);
    watch('unlink', (path) => [path]);
    watch('rmdir', (path) => [path]);
    watch('mkdir', (path) => [path]);
    watch('rename', (from, to) => [from, to]);
    // After the game's own listeners (BrowserFrames.web.cpp), so the copy holds what its pause saved.
    window.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') send(); });
    window.addEventListener('pagehide', send);
    FS.syncfs(true, (error) => {
      storage.error = error ? String(error) : null;
      storage.ready = true;
      storage.readyAt = performance.now();
      {{{ makeDynCall('v', 'ready') }}}();
    });
  },
});
