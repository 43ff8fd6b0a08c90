-- The score tables with the Persian and English names of their sources (Main.Fun_ScoreSourceName); the
-- definition window's list. Row security of the tables applies to the reader.
CREATE OR REPLACE VIEW Main.View_DefineTableNames AS
SELECT t.*,
       h1.NameFA AS H1_FA, h1.NameEN AS H1_EN,
       h2.NameFA AS H2_FA, h2.NameEN AS H2_EN,
       h3.NameFA AS H3_FA, h3.NameEN AS H3_EN,
       h4.NameFA AS H4_FA, h4.NameEN AS H4_EN,
       d1.NameFA AS D1_FA, d1.NameEN AS D1_EN,
       d2.NameFA AS D2_FA, d2.NameEN AS D2_EN,
       d3.NameFA AS D3_FA, d3.NameEN AS D3_EN,
       d4.NameFA AS D4_FA, d4.NameEN AS D4_EN
  FROM Main.Tbl_DefineTables t
  LEFT JOIN LATERAL Main.Fun_ScoreSourceName(t.TblHeader1, t.TblSystem) h1 ON true
  LEFT JOIN LATERAL Main.Fun_ScoreSourceName(t.TblHeader2, t.TblSystem) h2 ON true
  LEFT JOIN LATERAL Main.Fun_ScoreSourceName(t.TblHeader3, t.TblSystem) h3 ON true
  LEFT JOIN LATERAL Main.Fun_ScoreSourceName(t.TblHeader4, t.TblSystem) h4 ON true
  LEFT JOIN LATERAL Main.Fun_ScoreSourceName(t.TblDetail1, t.TblSystem) d1 ON true
  LEFT JOIN LATERAL Main.Fun_ScoreSourceName(t.TblDetail2, t.TblSystem) d2 ON true
  LEFT JOIN LATERAL Main.Fun_ScoreSourceName(t.TblDetail3, t.TblSystem) d3 ON true
  LEFT JOIN LATERAL Main.Fun_ScoreSourceName(t.TblDetail4, t.TblSystem) d4 ON true;
GRANT SELECT ON Main.View_DefineTableNames TO tarvanel_user;

COMMENT ON VIEW Main.View_DefineTableNames IS
    'The score tables with their sources'' names. Read by the score tables'' window (TForm_Main_DefineTables).';
