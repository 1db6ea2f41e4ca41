// placeholder until the UI tweens are written
