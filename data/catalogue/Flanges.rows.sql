-- SAMPLE catalogue rows: dimensions after the public ASME B16.5 tables
-- (weld-neck, slip-on and lap-joint flanges, classes 150 and 300), rounded
-- to 0.1 mm, and a few hub sizes. A sample for trying the program out, not a
-- checked production catalogue.
INSERT INTO Flanges (Type, Class, PipeSize, GasketType, Dia, DiaRF, Thickness, ThicknessRF,
  ThicknessWN, ThicknessTH, ThicknessLAP, NoBolt, DiaBolt, PCD,
  ScriptWNAs, ScriptTH_SO_Sas, ScriptLAPas, ScriptBLDas, PipeDia) VALUES
-- class 150, raised face
('ASME B16.5', '150', 0.5, 'RF',  88.9,  34.9, 11.2, 1.6, 47.8, 15.7, 15.7, 4, 12.7,  60.3, 'WN150-0.5', 'SO150-0.5', 'LJ150-0.5', 'BL150-0.5', NULL),
('ASME B16.5', '150', 1,   'RF', 108.0,  50.8, 14.2, 1.6, 55.6, 17.5, 17.5, 4, 12.7,  79.4, 'WN150-1',   'SO150-1',   'LJ150-1',   'BL150-1',   NULL),
('ASME B16.5', '150', 2,   'RF', 152.4,  92.1, 19.1, 1.6, 63.5, 25.4, 25.4, 4, 15.9, 120.7, 'WN150-2',   'SO150-2',   'LJ150-2',   'BL150-2',   NULL),
('ASME B16.5', '150', 3,   'RF', 190.5, 127.0, 23.9, 1.6, 69.9, 28.4, 28.4, 4, 15.9, 152.4, 'WN150-3',   'SO150-3',   'LJ150-3',   'BL150-3',   NULL),
('ASME B16.5', '150', 4,   'RF', 228.6, 157.2, 23.9, 1.6, 76.2, 33.3, 33.3, 8, 15.9, 190.5, 'WN150-4',   'SO150-4',   'LJ150-4',   'BL150-4',   NULL),
('ASME B16.5', '150', 6,   'RF', 279.4, 215.9, 25.4, 1.6, 88.9, 39.6, 39.6, 8, 19.1, 241.3, 'WN150-6',   'SO150-6',   'LJ150-6',   'BL150-6',   NULL),
-- class 150, ring-type joint: weld neck only, bolt diameter not given
('ASME B16.5', '150', 1,   'RTJ', 108.0,  63.5, 18.9, 6.4, 60.4, NULL, NULL, 4, NULL,  79.4, 'WN150-1-RTJ', '', '', 'BL150-1-RTJ', NULL),
('ASME B16.5', '150', 2,   'RTJ', 152.4, 108.0, 23.9, 6.4, 68.3, NULL, NULL, 4, NULL, 120.7, 'WN150-2-RTJ', '', '', 'BL150-2-RTJ', NULL),
('ASME B16.5', '150', 3,   'RTJ', 190.5, 146.1, 28.7, 6.4, 74.7, NULL, NULL, 4, NULL, 152.4, 'WN150-3-RTJ', '', '', 'BL150-3-RTJ', NULL),
('ASME B16.5', '150', 4,   'RTJ', 228.6, 174.8, 28.7, 6.4, 81.0, NULL, NULL, 8, NULL, 190.5, 'WN150-4-RTJ', '', '', 'BL150-4-RTJ', NULL),
('ASME B16.5', '150', 6,   'RTJ', 279.4, 241.3, 30.2, 6.4, 93.7, NULL, NULL, 8, NULL, 241.3, 'WN150-6-RTJ', '', '', 'BL150-6-RTJ', NULL),
-- class 300, raised face
('ASME B16.5', '300', 0.5, 'RF',  95.3,  34.9, 14.2, 1.6, 52.3, 22.4, 22.4,  4, 12.7,  66.7, 'WN300-0.5', 'SO300-0.5', 'LJ300-0.5', 'BL300-0.5', NULL),
('ASME B16.5', '300', 1,   'RF', 123.9,  50.8, 17.5, 1.6, 61.9, 25.4, 25.4,  4, 15.9,  88.9, 'WN300-1',   'SO300-1',   'LJ300-1',   'BL300-1',   NULL),
('ASME B16.5', '300', 2,   'RF', 165.1,  92.1, 22.4, 1.6, 66.5, 33.3, 33.3,  8, 15.9, 127.0, 'WN300-2',   'SO300-2',   'LJ300-2',   'BL300-2',   NULL),
('ASME B16.5', '300', 3,   'RF', 209.6, 127.0, 28.4, 1.6, 79.2, 42.9, 42.9,  8, 19.1, 168.1, 'WN300-3',   'SO300-3',   'LJ300-3',   'BL300-3',   NULL),
('ASME B16.5', '300', 4,   'RF', 254.0, 157.2, 31.8, 1.6, 85.9, 47.8, 47.8,  8, 19.1, 200.2, 'WN300-4',   'SO300-4',   'LJ300-4',   'BL300-4',   NULL),
('ASME B16.5', '300', 6,   'RF', 317.5, 215.9, 36.6, 1.6, 98.6, 52.3, 52.3, 12, 19.1, 269.9, 'WN300-6',   'SO300-6',   'LJ300-6',   'BL300-6',   NULL),
-- class 300, ring-type joint: weld neck and slip-on
('ASME B16.5', '300', 0.5, 'RTJ',  95.3,  50.8, 19.0, 6.4, 57.1, 27.2, NULL,  4, 12.7,  66.7, 'WN300-0.5-RTJ', 'SO300-0.5-RTJ', '', 'BL300-0.5-RTJ', NULL),
('ASME B16.5', '300', 1,   'RTJ', 123.9,  69.9, 22.3, 6.4, 66.7, 30.2, NULL,  4, 15.9,  88.9, 'WN300-1-RTJ',   'SO300-1-RTJ',   '', 'BL300-1-RTJ',   NULL),
('ASME B16.5', '300', 2,   'RTJ', 165.1, 108.0, 27.2, 6.4, 71.3, 38.1, NULL,  8, 15.9, 127.0, 'WN300-2-RTJ',   'SO300-2-RTJ',   '', 'BL300-2-RTJ',   NULL),
('ASME B16.5', '300', 3,   'RTJ', 209.6, 149.4, 33.2, 6.4, 84.0, 47.7, NULL,  8, 19.1, 168.1, 'WN300-3-RTJ',   'SO300-3-RTJ',   '', 'BL300-3-RTJ',   NULL),
('ASME B16.5', '300', 4,   'RTJ', 254.0, 181.1, 36.6, 6.4, 90.7, 52.6, NULL,  8, 19.1, 200.2, 'WN300-4-RTJ',   'SO300-4-RTJ',   '', 'BL300-4-RTJ',   NULL),
('ASME B16.5', '300', 6,   'RTJ', 317.5, 241.3, 41.4, 6.4, 103.4, 57.1, NULL, 12, 19.1, 269.9, 'WN300-6-RTJ',  'SO300-6-RTJ',   '', 'BL300-6-RTJ',   NULL),
-- hubs: overall diameter, hub length (ThicknessWN), thickness, pipe diameter
('HUB', '', 2, '', 133.4, NULL, 25.4, NULL, 76.2, NULL, NULL, 4, NULL, NULL, 'HUB-2', '', '', '', 60.3),
('HUB', '', 3, '', 171.5, NULL, 28.6, NULL, 88.9, NULL, NULL, 4, NULL, NULL, 'HUB-3', '', '', '', 88.9),
('HUB', '', 4, '', 203.2, NULL, 31.8, NULL, 101.6, NULL, NULL, 4, NULL, NULL, 'HUB-4', '', '', '', 114.3),
('HUB', '', 6, '', 260.4, NULL, 38.1, NULL, 120.7, NULL, NULL, 4, NULL, NULL, 'HUB-6', '', '', '', 168.3);
