-- The code rules of a Moein, held by the server for every writer: as many digits as the company's Moein
-- length, beginning with its Kol's code; its detail kinds written as tokens in kind order; its code, Kol
-- and row stay while another system uses it, a use written at the same moment included. The title of a
-- Moein that vouchers of an earlier fiscal year than the company's last use changes only for a user
-- holding the title unlock (right 36).
CREATE OR REPLACE FUNCTION Acc.Trg_Acc_DefineMoein_Code()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
DECLARE
    v_len_total integer;
    v_len_moein integer;
    v_code_total text;
    v_relation regclass;
BEGIN
    IF TG_OP <> 'INSERT' AND (TG_OP = 'DELETE' OR NEW.CodeMoein IS DISTINCT FROM OLD.CodeMoein
                              OR NEW.RefTotal IS DISTINCT FROM OLD.RefTotal OR NEW.Company <> OLD.Company) THEN
        -- The row is locked first: the using tables' writers hold the Moeins they name FOR KEY SHARE
        -- (Acc.Trg_Acc_MoeinNamed), so this waits for them and a writer after it finds the Moein gone. Each
        -- using table is held against writers to the end of the transaction as well, since a writer copies
        -- the Moein's code into its rows before its lock (a voucher line's CodeMoein): a share lock waits
        -- for those still open and makes those after it read the new code, and the look below (a fresh
        -- snapshot, so READ COMMITTED only) sees what they committed.
        PERFORM 1 FROM Tbl_Acc_DefineMoein m WHERE m.RecNo = OLD.RecNo AND m.Company + 0 = OLD.Company FOR UPDATE;
        FOR v_relation IN SELECT DISTINCT to_regclass(format('%I.%I', u.SchemaName, u.TableName))
                            FROM Acc.Tbl_MoeinUses u ORDER BY 1
        LOOP
            CONTINUE WHEN v_relation IS NULL;
            EXECUTE format('LOCK TABLE %s IN SHARE MODE', v_relation);
        END LOOP;
        PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
        IF EXISTS (SELECT 1 FROM Acc.Fun_MoeinUsedIn(OLD.Company, OLD.RecNo, false)) THEN
            RAISE EXCEPTION 'معین "%" در سیستم استفاده شده است', OLD.CodeMoein
                USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.NameMoein IS DISTINCT FROM OLD.NameMoein AND NOT Main.Fun_IsInstallationRole()
       AND NOT Main.Fun_HasRight(36)
       AND EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                     JOIN LATERAL (SELECT * FROM Tbl_Acc_HeadDocumentAccounting h
                                           WHERE h.RecNo = d.RefRecNo OFFSET 0) h
                         ON h.Company = d.Company
                    WHERE d.Company = OLD.Company AND d.RNMoein = OLD.RecNo
                      AND h.FiscalYear < (SELECT max(y.StartFiscalYear) FROM Tbl_Main_DefineFiscalYear y
                                           WHERE y.Company = OLD.Company)) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege',
            DETAIL = 'right 36';
    END IF;
    NEW.Formal := coalesce((SELECT string_agg('{' || k || '}', '' ORDER BY k) FROM generate_series(1, 13) k
                             WHERE strpos(NEW.Formal, '{' || k || '}') > 0), '');
    SELECT coalesce(s.AccLenTotal, 0), coalesce(s.AccLenMoein, 0) INTO v_len_total, v_len_moein
      FROM Main.Tbl_SystemManager s WHERE s.Company = NEW.Company;
    IF coalesce(v_len_total, 0) > 0 THEN
        SELECT t.CodeTotal INTO v_code_total FROM (SELECT * FROM Tbl_Acc_DefineTotal t
                                                           WHERE t.RecNo = NEW.RefTotal OFFSET 0) t
         WHERE t.Company = NEW.Company;
    END IF;
    PERFORM Acc.Fun_Acc_CheckChartCode(NEW.CodeMoein, v_len_moein, v_code_total, v_len_total, 'معين', 'کل');
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DefineMoein_Code
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Acc_DefineMoein
    FOR EACH ROW EXECUTE FUNCTION Acc.Trg_Acc_DefineMoein_Code();

COMMENT ON FUNCTION Acc.Trg_Acc_DefineMoein_Code IS 'Trigger function of Trg_Acc_DefineMoein_Code.';
COMMENT ON TRIGGER Trg_Acc_DefineMoein_Code ON Tbl_Acc_DefineMoein IS
    'A Moein code has the company''s Moein length and its Kol''s code in front; a used Moein keeps its code, Kol and row.';
