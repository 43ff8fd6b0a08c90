-- A new header whose lines came first (the voucher save writes a new voucher's lines, then takes its
-- numbers and writes the header once with them): what the lines' own statement could not do without their
-- header is done here, once a statement, for the new headers that already have lines
-- (dbo.SP_Acc_AdoptVoucherLines: the lines' rules, kept balances and the balance check at commit). A header
-- written before its lines, as every other writer does, has none yet: one probe by key, and nothing more.
-- The voucher save brings its lines into the balances itself before it takes the numbering lock, and lets
-- its header pass that for its transaction (Main.SP_SwitchRule, a rule per voucher that only the
-- installation role's functions can set): the balances then wait for no number. The rules are held here
-- for every header, under the writer's numbering lock, as the vouchers they depend on stand then.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_HeadDocumentInserted()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_heads Tbl_Acc_HeadDocumentAccounting[];
    v_adopted Tbl_Acc_HeadDocumentAccounting[];
BEGIN
    -- The save's pass is asked for (and taken) once a header, first: the save sets it only for a voucher
    -- whose lines it wrote, so its headers never look for their lines, whose plan may have been made while
    -- the lines' table was empty (bench_savedocument, a new server's first run: a scan of every line).
    WITH l AS MATERIALIZED (
        SELECT n AS Head, n.Company, n.RecNo,
               CASE WHEN dbo.Fun_Acc_TakeAdoptedLines(n.Company, n.RecNo) THEN true
                    WHEN EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                                  WHERE d.Company = n.Company AND d.RefRecNo = n.RecNo) THEN false END AS Adopted
          FROM Head_New n)
    SELECT ARRAY(SELECT l.Head FROM l WHERE NOT l.Adopted ORDER BY l.Company, l.RecNo),
           ARRAY(SELECT l.Head FROM l WHERE l.Adopted ORDER BY l.Company, l.RecNo)
      INTO v_heads, v_adopted;
    IF cardinality(v_adopted) > 0 THEN
        PERFORM dbo.SP_Acc_AdoptVoucherLines(v_adopted, false, false);
    END IF;
    IF cardinality(v_heads) > 0 THEN
        PERFORM dbo.SP_Acc_AdoptVoucherLines(v_heads, true);
    END IF;
    RETURN NULL;
END $$;

-- Transition-table triggers cannot be replaced in place: the file's one transaction drops and makes it.
DROP TRIGGER IF EXISTS Trg_Acc_HeadDocumentInserted ON Tbl_Acc_HeadDocumentAccounting;
CREATE TRIGGER Trg_Acc_HeadDocumentInserted AFTER INSERT ON Tbl_Acc_HeadDocumentAccounting
    REFERENCING NEW TABLE AS Head_New FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_HeadDocumentInserted();

COMMENT ON FUNCTION dbo.Trg_Acc_HeadDocumentInserted IS
    'For new voucher headers whose lines were written first: holds the lines to their voucher''s rules, adds them to the kept balances and marks the voucher for the balance check.';
COMMENT ON TRIGGER Trg_Acc_HeadDocumentInserted ON Tbl_Acc_HeadDocumentAccounting IS
    'Lines written before their header: their rules, kept balances and balance check (dbo.Trg_Acc_HeadDocumentInserted).';
