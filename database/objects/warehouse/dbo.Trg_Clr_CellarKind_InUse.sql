-- A warehouse keeps an inventory kind while documents of that kind use it, whoever takes the link away: a
-- document naming the warehouse as its own (or as the counterpart warehouse its kind names) whose kind takes
-- warehouses of that inventory kind (Tbl_Clr_SetupDocuments.KindCellar, resp. StateFormal). Runs once the
-- statement's rows are written, so a link taken off and put back by one statement passes.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_CellarKind_InUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind record;
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.RefCellar = OLD.RefCellar AND NEW.RefKind = OLD.RefKind THEN
        RETURN NULL;
    END IF;
    SELECT k.NameKind, k.CodeKind AS Code INTO v_kind FROM (SELECT * FROM Tbl_Clr_DefineCellarKind k
                                                                    WHERE k.RecNo = OLD.RefKind OFFSET 0) k
     WHERE k.Company = OLD.Company;
    IF NOT FOUND OR EXISTS (SELECT 1 FROM Tbl_Clr_CellarKind c
                             WHERE c.Company = OLD.Company AND c.RefCellar = OLD.RefCellar AND c.RefKind = OLD.RefKind) THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                 JOIN LATERAL (SELECT * FROM Tbl_Clr_SetupDocuments s WHERE s.IndexKind = h.IndexDocument OFFSET 0) s
                     ON s.Company = h.Company
                WHERE h.Company = OLD.Company AND h.IndexDocument <> 1163
                  AND ((h.RNCellar = OLD.RefCellar
                        AND Clr.Fun_CellarCodeListed(s.KindCellar, v_kind.Code))
                       OR (h.RNFormal = OLD.RefCellar AND coalesce(s.Cellar, 0) = 1
                           AND Clr.Fun_CellarCodeListed(s.StateFormal, v_kind.Code)))) THEN
        RAISE EXCEPTION '%', 'نوع موجودی "' || coalesce(v_kind.NameKind, '') || '" در اسناد این انبار استفاده شده است.'
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Clr_CellarKind_InUse() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_CellarKind_InUse
    AFTER DELETE OR UPDATE OF RefCellar, RefKind ON Tbl_Clr_CellarKind
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_CellarKind_InUse();

COMMENT ON FUNCTION dbo.Trg_Clr_CellarKind_InUse IS
    'Refuses taking an inventory kind from a warehouse while documents of that kind use it. Trigger function of Trg_Clr_CellarKind_InUse.';
COMMENT ON TRIGGER Trg_Clr_CellarKind_InUse ON Tbl_Clr_CellarKind IS
    'Keeps a warehouse''s inventory kind while documents of that kind use it.';
