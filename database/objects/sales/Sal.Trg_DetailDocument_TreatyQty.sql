-- For every writer: sale rows that add to what a contract sold (new rows, or another document, item or
-- quantity) are held within the contract's quantities of their item at the commit, under the contract's
-- lock. The rows of a document under a contract leave one check a document and item for the commit
-- (Sal.Tbl_TreatyCheckDue, checked by Sal.Trg_TreatyCheckDue_Check); a statement whose documents are under
-- none, as most are, leaves nothing, at the cost of one read of its headers.
CREATE OR REPLACE FUNCTION Sal.Trg_DetailDocument_TreatyQty()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer[];
    v_recno integer[];
    v_kind integer[];
    v_object integer[];
BEGIN
    -- Each operation reads only the transition tables it has; an update only the rows it moved in what
    -- the contract counts (set differences, as the row pairs' keys may change).
    IF TG_OP = 'INSERT' THEN
        SELECT array_agg(r.Company), array_agg(r.RefRecNo), array_agg(r.Kind), array_agg(r.RNObject)
          INTO v_company, v_recno, v_kind, v_object
          FROM (SELECT DISTINCT n.Company, n.RefRecNo, coalesce(n.KindOfService, 1) AS Kind, n.RNObject
                  FROM Sal_Treaty_New n WHERE n.RNObject IS NOT NULL) r;
    ELSE
        SELECT array_agg(r.Company), array_agg(r.RefRecNo), array_agg(r.Kind), array_agg(r.RNObject)
          INTO v_company, v_recno, v_kind, v_object
          FROM (SELECT DISTINCT a.Company, a.RefRecNo, coalesce(a.KindOfService, 1) AS Kind, a.RNObject
                  FROM (SELECT n.DRecNo, n.Company, n.RefRecNo, n.KindOfService, n.RNObject, n.PriQty
                          FROM Sal_Treaty_New n
                        EXCEPT
                        SELECT o.DRecNo, o.Company, o.RefRecNo, o.KindOfService, o.RNObject, o.PriQty
                          FROM Sal_Treaty_Old o) a
                 WHERE a.RNObject IS NOT NULL) r;
    END IF;
    IF v_company IS NULL THEN
        RETURN NULL;
    END IF;
    -- Only the rows of documents under a contract, each header found by its key alone: first once a
    -- document, so that a statement under none writes nothing.
    IF NOT EXISTS (SELECT 1
                     FROM (SELECT DISTINCT u.Company, u.RefRecNo FROM unnest(v_company, v_recno) u(Company, RefRecNo)) k
                    CROSS JOIN LATERAL (SELECT h.Company, h.RefTreaty FROM Sal.Tbl_HeadDocument h
                                         WHERE h.RecNo = k.RefRecNo OFFSET 0) h
                    WHERE h.Company = k.Company AND h.RefTreaty IS NOT NULL) THEN
        RETURN NULL;
    END IF;
    INSERT INTO Sal.Tbl_TreatyCheckDue (Company, RefRecNo, KindOfService, RNObject)
    SELECT u.Company, u.RefRecNo, u.Kind, u.RNObject
      FROM unnest(v_company, v_recno, v_kind, v_object) u(Company, RefRecNo, Kind, RNObject)
     WHERE EXISTS (SELECT 1 FROM (SELECT h.Company, h.RefTreaty FROM Sal.Tbl_HeadDocument h
                                   WHERE h.RecNo = u.RefRecNo OFFSET 0) h
                    WHERE h.Company = u.Company AND h.RefTreaty IS NOT NULL)
    ON CONFLICT DO NOTHING;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailDocument_TreatyQty() FROM PUBLIC;

-- Before: a deferred row trigger of the same name.
DROP TRIGGER IF EXISTS Trg_DetailDocument_TreatyQty ON Sal.Tbl_DetailDocument;
CREATE OR REPLACE TRIGGER Trg_DetailDocument_TreatyQty_Insert AFTER INSERT ON Sal.Tbl_DetailDocument
    REFERENCING NEW TABLE AS Sal_Treaty_New FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailDocument_TreatyQty();
CREATE OR REPLACE TRIGGER Trg_DetailDocument_TreatyQty_Update AFTER UPDATE ON Sal.Tbl_DetailDocument
    REFERENCING OLD TABLE AS Sal_Treaty_Old NEW TABLE AS Sal_Treaty_New
    FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailDocument_TreatyQty();

COMMENT ON FUNCTION Sal.Trg_DetailDocument_TreatyQty IS
    'Leaves the contract checks of sale rows under a contract for the commit (Sal.Tbl_TreatyCheckDue). Trigger function of Trg_DetailDocument_TreatyQty_Insert and _Update.';
COMMENT ON TRIGGER Trg_DetailDocument_TreatyQty_Insert ON Sal.Tbl_DetailDocument IS
    'Rows of a document under a contract are checked against its quantities at the commit (Sal.Trg_DetailDocument_TreatyQty).';
COMMENT ON TRIGGER Trg_DetailDocument_TreatyQty_Update ON Sal.Tbl_DetailDocument IS
    'Rows moved in what a contract counts are checked against its quantities at the commit (Sal.Trg_DetailDocument_TreatyQty).';
