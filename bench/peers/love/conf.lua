function love.conf(t)
  t.window.width = 720
  t.window.height = 1280
  t.window.title = "peer-love"
  -- Frames are measured unpaced.
  if os.getenv("PEER_FRAMES") then t.window.vsync = 0 end
end
