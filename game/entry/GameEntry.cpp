namespace tc::game {}
