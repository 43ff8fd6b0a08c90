-- What sale documents hold of a factor's conditions, for every writer, the installation's role included:
-- - a condition stays, and keeps its factor, while a document dated inside its dates carries the factor;
-- - a changed condition still covers the first and the last such document of the dates it had;
-- - an item stays, and keeps what it names, while such a document carries the factor for that thing.
-- The factor is locked first, so writes of one factor's conditions follow one another and wait for the
-- documents being saved with it (Trg_Sal_DetailBelong_Factor).
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_Clause_InUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_head record;
    v_relation integer;
    v_first varchar;
    v_last varchar;
BEGIN
    IF TG_TABLE_NAME = 'tbl_headclause' THEN
        SELECT b.IndexRelation INTO v_relation FROM Sal.Tbl_DefineBelong b
         WHERE b.RecNo = OLD.RefBelong AND b.Company + 0 = OLD.Company FOR NO KEY UPDATE;
        IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.RefBelong) IS DISTINCT FROM (OLD.Company, OLD.RefBelong) THEN
            RAISE EXCEPTION 'شرط به عامل دیگری منتقل نمی شود.' USING ERRCODE = 'check_violation';
        END IF;
        IF TG_OP = 'UPDATE' AND (NEW.StartDate, NEW.EndDate) IS NOT DISTINCT FROM (OLD.StartDate, OLD.EndDate) THEN
            RETURN NEW;
        END IF;
        SELECT u.FirstDate, u.LastDate INTO v_first, v_last
          FROM Sal.Fun_BelongUseDates(OLD.Company, OLD.RefBelong, OLD.StartDate, OLD.EndDate) u;
        IF v_first IS NULL THEN
            RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
        ELSIF TG_OP = 'DELETE' THEN
            RAISE EXCEPTION 'از عامل فوق در اسناد فروش استفاده شده است.' USING ERRCODE = 'foreign_key_violation';
        ELSIF NEW.StartDate COLLATE "C" > v_first COLLATE "C" THEN
            RAISE EXCEPTION 'تاریخ شروع نمی تواند بزرگتر از "%" باشد.', v_first USING ERRCODE = 'check_violation';
        ELSIF NEW.EndDate COLLATE "C" < v_last COLLATE "C" THEN
            RAISE EXCEPTION 'تاریخ پایان نمی تواند کوچکتر از "%" باشد.', v_last USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;

    -- An item: nothing to hold when its condition goes with it (the condition's own rule came first).
    SELECT h.RefBelong, h.StartDate, h.EndDate INTO v_head
      FROM (SELECT * FROM Sal.Tbl_HeadClause h WHERE h.RecNo = OLD.RefRecNo OFFSET 0) h
          WHERE h.Company = OLD.Company;
    IF NOT FOUND THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'UPDATE'
       AND (NEW.Company, NEW.RefRecNo, NEW.RefObject, NEW.KindOfService, NEW.RefCustomer, NEW.RefDeliverySite,
            NEW.RefSaleCenter, NEW.RefSaleMethod)
           IS NOT DISTINCT FROM (OLD.Company, OLD.RefRecNo, OLD.RefObject, OLD.KindOfService, OLD.RefCustomer,
                                 OLD.RefDeliverySite, OLD.RefSaleCenter, OLD.RefSaleMethod) THEN
        RETURN NEW;
    END IF;
    SELECT b.IndexRelation INTO v_relation FROM Sal.Tbl_DefineBelong b
     WHERE b.RecNo = v_head.RefBelong AND b.Company + 0 = OLD.Company FOR NO KEY UPDATE;
    SELECT u.FirstDate INTO v_first
      FROM Sal.Fun_BelongUseDates(OLD.Company, v_head.RefBelong, v_head.StartDate, v_head.EndDate, v_relation,
                                  coalesce(OLD.RefObject, OLD.RefCustomer, OLD.RefDeliverySite, OLD.RefSaleCenter,
                                           OLD.RefSaleMethod),
                                  OLD.KindOfService) u;
    IF v_first IS NOT NULL THEN
        RAISE EXCEPTION 'از عامل فوق برای این کالا در اسناد فروش استفاده شده است.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_Clause_InUse() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_Clause_InUse BEFORE UPDATE OR DELETE ON Sal.Tbl_HeadClause
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_Clause_InUse();
CREATE OR REPLACE TRIGGER Trg_Sal_Clause_InUse BEFORE UPDATE OR DELETE ON Sal.Tbl_DetailClause
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_Clause_InUse();

COMMENT ON FUNCTION Sal.Trg_Sal_Clause_InUse IS 'Trigger function of Trg_Sal_Clause_InUse.';
COMMENT ON TRIGGER Trg_Sal_Clause_InUse ON Sal.Tbl_HeadClause IS
    'A condition used by sale documents stays, keeps its factor and covers the dates of its documents.';
COMMENT ON TRIGGER Trg_Sal_Clause_InUse ON Sal.Tbl_DetailClause IS
    'A condition item used by sale documents stays and keeps what it names.';
