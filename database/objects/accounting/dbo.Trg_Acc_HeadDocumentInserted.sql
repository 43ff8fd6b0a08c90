-- A new header whose lines came first (the voucher save writes a new voucher's lines, then takes its
-- numbers and writes the header once with them): what the lines' own statement could not do without their
-- header is done here, once a statement, for the new headers that already have lines
-- (dbo.SP_Acc_AdoptVoucherLines: the lines' rules, kept balances and the balance check at commit). A header
-- written before its lines, as every other writer does, has none yet: one probe by key, and nothing more.
-- The voucher save does all three itself for its new voucher (the balances before the numbering lock, the
-- rules right after its numbers, under the lock, the balance summed from its lines) and lets its header's
-- own statement pass (Main.SP_SwitchRule, which only the installation role's functions can set): any other
-- header, in the same transaction too, is held here under its writer's numbering lock.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_HeadDocumentInserted()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_heads Tbl_Acc_HeadDocumentAccounting[];
BEGIN
    IF Main.Fun_RuleSwitchedOff('voucher save new header') THEN
        RETURN NULL;
    END IF;
    v_heads := ARRAY(SELECT n FROM Head_New n
                      WHERE EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                                     WHERE d.Company = n.Company AND d.RefRecNo = n.RecNo)
                      ORDER BY n.Company, n.RecNo);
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
