-- The rules of a sale factor for every writer, the installation's role included:
-- - its code is its group's code followed by its own, of the company's full length (SalLenBelong, 3 when
--   unset); a quantity factor (a group of effect 1) is an addition given by amount;
-- - one used on sale documents keeps its code, group, title, priorities, special case, type, calculation,
--   value and relation; one with conditions or commissions keeps its code, group, type, calculation, value
--   and relation;
-- - one used on documents, with conditions or in commissions stays, with the first of these messages.
-- The group is read under a share lock, so it cannot change under a factor being written.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_DefineBelong_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    c_documents constant text := 'از عامل انتخابی در اسناد فروش استفاده شده است.';
    c_clauses constant text := 'روش محاسبه عوامل انتخابی مشخص شده است.';
    c_commissions constant text := 'عوامل انتخابی در پورسانت استفاده شده است.';
    v_use record;
    v_group record;
    v_length integer;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        SELECT * INTO v_use FROM Sal.Fun_BelongUse(OLD.Company, OLD.RecNo);
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF v_use.OnDocuments THEN
            RAISE EXCEPTION '%', c_documents USING ERRCODE = 'foreign_key_violation';
        ELSIF v_use.HasClauses THEN
            RAISE EXCEPTION '%', c_clauses USING ERRCODE = 'foreign_key_violation';
        ELSIF v_use.InCommissions THEN
            RAISE EXCEPTION '%', c_commissions USING ERRCODE = 'foreign_key_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        IF v_use.OnDocuments
           AND (to_jsonb(NEW) - ARRAY['belongnameen', 'isactive', 'indexcost', 'indexdocumentuse', 'indexamounttype',
                                      'accountingshow', 'saleshow', 'factor', 'accountingeffectindex',
                                      'separateprintcolumn', 'refmoein', 'drefmoein', 'indexformal', 'registrykey'])
               <> (to_jsonb(OLD) - ARRAY['belongnameen', 'isactive', 'indexcost', 'indexdocumentuse',
                                         'indexamounttype', 'accountingshow', 'saleshow', 'factor',
                                         'accountingeffectindex', 'separateprintcolumn', 'refmoein', 'drefmoein',
                                         'indexformal', 'registrykey']) THEN
            RAISE EXCEPTION '% کد، عنوان، اولویت، حالت خاص، نوع، نحوه محاسبه، عملکرد و نحوه ارتباط آن قابل تغییر نیست.',
                c_documents USING ERRCODE = 'foreign_key_violation';
        END IF;
        IF (v_use.HasClauses OR v_use.InCommissions)
           AND (NEW.BelongCode, NEW.RefGroup, NEW.IndexBelongType, NEW.IndexCalType, NEW.IndexValue, NEW.IndexRelation)
               IS DISTINCT FROM (OLD.BelongCode, OLD.RefGroup, OLD.IndexBelongType, OLD.IndexCalType, OLD.IndexValue,
                                 OLD.IndexRelation) THEN
            RAISE EXCEPTION '% کد، نوع، نحوه محاسبه، عملکرد و نحوه ارتباط آن قابل تغییر نیست.',
                CASE WHEN v_use.HasClauses THEN c_clauses ELSE c_commissions END
                USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    SELECT g.GroupCode, g.IndexEffectType INTO v_group
      FROM Sal.Tbl_DefineGroupBelong g WHERE g.RecNo = NEW.RefGroup AND g.Company + 0 = NEW.Company FOR SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گروه عامل را مشخص کنید.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF TG_OP = 'INSERT' OR (NEW.BelongCode, NEW.RefGroup) IS DISTINCT FROM (OLD.BelongCode, OLD.RefGroup) THEN
        SELECT coalesce(max(m.SalLenBelong), 3) INTO v_length FROM Main.Tbl_SystemManager m WHERE m.Company = NEW.Company;
        IF length(NEW.BelongCode) <> v_length OR length(NEW.BelongCode) <= length(v_group.GroupCode)
           OR left(NEW.BelongCode, length(v_group.GroupCode)) <> v_group.GroupCode THEN
            RAISE EXCEPTION 'لطفا کد عامل را وارد کنيد.' USING ERRCODE = 'check_violation',
                DETAIL = format('the code is the group''s %s and its own, %s digits in all', v_group.GroupCode, v_length);
        END IF;
    END IF;
    IF v_group.IndexEffectType = 1 AND (NEW.IndexBelongType <> 1 OR NEW.IndexValue <> 1) THEN
        RAISE EXCEPTION 'عامل تعدادی افزاینده و مبلغی است.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_DefineBelong_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_DefineBelong_Rules BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_DefineBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_DefineBelong_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_DefineBelong_Rules IS 'Trigger function of Trg_Sal_DefineBelong_Rules.';
COMMENT ON TRIGGER Trg_Sal_DefineBelong_Rules ON Sal.Tbl_DefineBelong IS
    'A factor''s code follows its group''s; a factor used on documents or with conditions keeps what its values depend on, and stays.';
