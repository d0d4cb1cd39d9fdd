// The game layer: its components register themselves from their own sources.

