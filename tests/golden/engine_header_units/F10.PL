(COMMENT A 10 point font in units of 1 per design size.)
(DESIGNSIZE R 10.0)
(CHARACTER C B (CHARWD R 0.6) (CHARDP R 0.12))
