-- The lines of a shop settlement, for every writer, the installation role's direct statements too:
-- - a line exported to the treasury (its treasury document number or line set) is neither changed nor
--   deleted; its link to the treasury is written and cleared only by the treasury's own steps
--   ('Sal.StoreExport': the export, and the delete of the treasury document, which frees the line again);
-- - a line of a settled document (status 2 or more) is not added, changed or deleted: only the treasury
--   writes or clears its link, and the settlement's delete ('Sal.StoreSettle', right 3099) takes it away;
-- - a return-invoice line (method 4) spends the credit of a return invoice of the settled document's
--   customer: never more than that invoice's remainder over every settlement, and never more than what the
--   settlement still has to settle. Both are worked under the settlement's and the return invoice's row
--   locks, so that two tills cannot spend one remainder.
CREATE OR REPLACE FUNCTION Sal.Trg_RecieveAndClearingDetails_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_link constant text[] := ARRAY['advertexrdrecno', 'exrdocumentno', 'exrindexdocument', 'exrrecno'];
    v_changed text[];
    v_doc record;
    v_return record;
    v_used numeric;
BEGIN
    IF TG_OP <> 'INSERT' AND (OLD.ExrDocumentNo <> 0 OR OLD.AdvertExrDRecNo IS NOT NULL) THEN
        IF TG_OP = 'DELETE' OR NOT Main.Fun_RuleSwitchedOff('Sal.StoreExport')
           OR (to_jsonb(NEW) - v_link) IS DISTINCT FROM (to_jsonb(OLD) - v_link) THEN
            RAISE EXCEPTION '%', '!برای سند جاری سند خزانه داری صادر شده است'
                USING ERRCODE = 'check_violation', DETAIL = format('settlement line %s', OLD.Id);
        END IF;
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        SELECT coalesce(array_agg(n.key), '{}') INTO v_changed
          FROM jsonb_each(to_jsonb(NEW)) n JOIN jsonb_each(to_jsonb(OLD)) o ON o.key = n.key
         WHERE n.value IS DISTINCT FROM o.value;
    END IF;
    IF (TG_OP <> 'INSERT' AND Sal.Fun_Store_SettlementSettled(OLD.Company, OLD.Id_Head))
       OR (TG_OP <> 'DELETE' AND Sal.Fun_Store_SettlementSettled(NEW.Company, NEW.Id_Head)) THEN
        IF NOT (TG_OP = 'DELETE' AND Main.Fun_RuleSwitchedOff('Sal.StoreSettle'))
           AND NOT (TG_OP = 'UPDATE' AND v_changed <@ v_link) THEN
            RAISE EXCEPTION '%', 'سند تسویه شده و قابل تغییر نیست.'
                USING ERRCODE = 'check_violation', DETAIL = format('settlement line %s', coalesce(OLD.Id, NEW.Id));
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    IF TG_OP = 'INSERT' THEN
        v_changed := CASE WHEN NEW.ExrDocumentNo <> 0 OR NEW.AdvertExrDRecNo IS NOT NULL OR NEW.ExrRecNo IS NOT NULL
                               OR NEW.ExrIndexDocument IS NOT NULL THEN v_link ELSE '{}' END
                     || ARRAY['amount'];
    END IF;
    IF v_changed && v_link AND NOT Main.Fun_RuleSwitchedOff('Sal.StoreExport') THEN
        RAISE EXCEPTION '%', 'پیوند ردیف تسویه با خزانه داری را تنها صدور اسناد خزانه داری ثبت می کند.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF (NEW.PayMethod_Index = 4) IS DISTINCT FROM (NEW.Id_StoreHead IS NOT NULL) AND NEW.Id_StoreHead IS NOT NULL THEN
        RAISE EXCEPTION '%', 'فاکتور برگشتی تنها در ردیف فاکتور برگشتی انتخاب می شود.' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.PayMethod_Index <> 4 OR NEW.Id_StoreHead IS NULL
       OR NOT (v_changed && ARRAY['amount', 'id_storehead', 'paymethod_index', 'id_head', 'company']) THEN
        RETURN NEW;
    END IF;

    -- The settled document, under its settlement's lock, then the return invoice under its own.
    SELECT d.Id, d.RecNo_Customer, d.SumTot + s.ProfitAmount AS Total INTO v_doc
      FROM Tbl_RecieveAndClearing s
      JOIN Sal.Tbl_Store_HeadDocument d ON d.Company = s.Company AND d.Id = s.Id_StoreHead
     WHERE s.Company = NEW.Company AND s.Id = NEW.Id_Head FOR UPDATE OF s;
    SELECT r.Id, r.RecNo_Customer, r.SumTot, r.IndexStatus, p.IndexTypeProcess INTO v_return
      FROM Sal.Tbl_Store_HeadDocument r
      LEFT JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineProcess p WHERE p.RecNo = r.RecNo_Process OFFSET 0) p
          ON p.Company = r.Company
     WHERE r.Company = NEW.Company AND r.Id = NEW.Id_StoreHead FOR UPDATE OF r;
    IF v_return.Id IS NULL OR v_return.IndexTypeProcess IS DISTINCT FROM 2 OR v_return.IndexStatus < 1
       OR v_return.Id = v_doc.Id OR v_return.RecNo_Customer IS DISTINCT FROM v_doc.RecNo_Customer THEN
        RAISE EXCEPTION '%', 'فاکتور برگشتی انتخاب شده از مشتری همین سند نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.Amount < 0 THEN
        RAISE EXCEPTION '%', 'مبلغ ردیف فاکتور برگشتی نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT coalesce(sum(l.Amount), 0) INTO v_used FROM Tbl_RecieveAndClearingDetails l
     WHERE l.Company = NEW.Company AND l.Id_StoreHead = NEW.Id_StoreHead AND l.Id <> NEW.Id;
    IF v_used + NEW.Amount > v_return.SumTot THEN
        RAISE EXCEPTION '%', 'مبلغ بیش از مانده فاکتور برگشتی است.' USING ERRCODE = 'check_violation',
            DETAIL = format('return invoice %s remainder %s', v_return.Id, v_return.SumTot - v_used);
    END IF;
    SELECT coalesce(sum(l.Amount), 0) INTO v_used FROM Tbl_RecieveAndClearingDetails l
     WHERE l.Company = NEW.Company AND l.Id_Head = NEW.Id_Head AND l.Id <> NEW.Id;
    IF NEW.Amount > greatest(v_doc.Total - v_used, 0) THEN
        RAISE EXCEPTION '%', 'مبلغ بیش از مانده تسویه است.' USING ERRCODE = 'check_violation',
            DETAIL = format('settlement remainder %s', v_doc.Total - v_used);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_RecieveAndClearingDetails_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_RecieveAndClearingDetails_Rules BEFORE INSERT OR UPDATE OR DELETE
    ON Tbl_RecieveAndClearingDetails FOR EACH ROW EXECUTE FUNCTION Sal.Trg_RecieveAndClearingDetails_Rules();

COMMENT ON FUNCTION Sal.Trg_RecieveAndClearingDetails_Rules IS
    'Holds exported settlement lines, the lines of a settled document and the return-invoice credit a line spends, for every writer. Trigger function of Trg_RecieveAndClearingDetails_Rules.';

COMMENT ON TRIGGER Trg_RecieveAndClearingDetails_Rules ON Tbl_RecieveAndClearingDetails IS
    'Holds exported settlement lines, the lines of a settled document and the return-invoice credit a line spends (Sal.Trg_RecieveAndClearingDetails_Rules).';
