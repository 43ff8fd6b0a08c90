-- A weighing ticket's record version, its rows included, so that another user's save or a state step
-- between the ticket window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('clr.weight', 'Clr.Tbl_HeadWeight', ARRAY['RecNo'], 'Company', true);
SELECT Main.SP_VersionRecords('clr.weight', 'Clr.Tbl_DetailWeight', ARRAY['RefRecNo']);
