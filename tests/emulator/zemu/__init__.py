"""The local emulator of the Zorbel data service, a test fixture (never shipped)."""
