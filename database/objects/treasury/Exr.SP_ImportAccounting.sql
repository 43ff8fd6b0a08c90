-- Appends articles read from a spreadsheet to the session user's scratch rows of the article editor, in the
-- caller's transaction. p_rows: one object per sheet row, {"row": its number, "a" ... "l": the cells as
-- texts} (account, detail account, cost centre, project, debit, credit, currency, rate, currency debit,
-- currency credit, description, branch). Each code must be the company's (an active account, a branch the
-- user may view), and the cost centre, project and currency are read only when the account takes them; a
-- currency amount turns into rials at the row's rate. Every refused row is returned with its reason and
-- the other rows are appended, each as a new manual row after the user's last one.
DROP FUNCTION IF EXISTS Exr.SP_ImportAccounting(integer, jsonb);
CREATE FUNCTION Exr.SP_ImportAccounting(p_company integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
    r record;
    t Tbl_Exr_TempDetailAccounting%ROWTYPE;
    m record;
    f record;
    v_number text := '^\s*[0-9]+(\.[0-9]+)?\s*$';
    v_quote constant text := '"';
BEGIN
    FOR r IN
        SELECT (e.v ->> 'row')::integer AS SheetRow,
               coalesce(nullif(btrim(e.v ->> 'a'), ''), '0') AS A, btrim(coalesce(e.v ->> 'b', '')) AS B,
               coalesce(nullif(btrim(e.v ->> 'c'), ''), '0') AS C, coalesce(nullif(btrim(e.v ->> 'd'), ''), '0') AS D,
               coalesce(nullif(btrim(e.v ->> 'e'), ''), '0') AS E, coalesce(nullif(btrim(e.v ->> 'f'), ''), '0') AS F,
               coalesce(nullif(btrim(e.v ->> 'g'), ''), '0') AS G, coalesce(nullif(btrim(e.v ->> 'h'), ''), '0') AS H,
               coalesce(nullif(btrim(e.v ->> 'i'), ''), '0') AS I, coalesce(nullif(btrim(e.v ->> 'j'), ''), '0') AS J,
               btrim(coalesce(e.v ->> 'k', '')) AS K, btrim(coalesce(e.v ->> 'l', '')) AS L
          FROM jsonb_array_elements(p_rows) WITH ORDINALITY AS e(v, n)
         ORDER BY e.n
    LOOP
        t := NULL;
        t.Company := p_company;
        t.UserID := v_user;
        t.DRecNo := 0;
        t.StateFormal := 0;
        t.MultipleMode := false;
        t.IsValuta := false;

        SELECT d.RecNo, d.CodeMoein, d.NameMoein, d.Formal, tt.NameTotal, g.NameGroup INTO m
          FROM Tbl_Acc_DefineMoein d
          LEFT JOIN Tbl_Acc_DefineTotal tt ON tt.Company = d.Company AND tt.RecNo = d.RefTotal
          LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = tt.Company AND g.RecNo = tt.RefGroup
         WHERE d.Company = p_company AND d.CodeMoein = r.A AND d.Active = 1;
        IF NOT FOUND THEN
            RETURN QUERY SELECT r.SheetRow, 'در سطر ' || r.SheetRow || 'کد معین ' || v_quote || r.A || v_quote
                                            || ' نامعتبر می باشد!';
            CONTINUE;
        END IF;
        t.RNMoein := m.RecNo;
        t.CodeMoein := m.CodeMoein;
        t.NameMoein := m.NameMoein;
        t.NameTotal := m.NameTotal;
        t.NameGroup := m.NameGroup;
        t.Formal := m.Formal;

        IF r.B <> '' THEN
            SELECT l.RecNo, l.CodeFormal, l.NameFormal, l.StateFormal INTO f
              FROM View_Acc_ListFormal l
             WHERE l.Company = p_company AND l.CodeFormal = r.B AND l.StateFormal NOT IN (4, 5)
             ORDER BY l.StateFormal, l.RecNo LIMIT 1;
            IF NOT FOUND THEN
                RETURN QUERY SELECT r.SheetRow, 'در سطر ' || r.SheetRow || 'کد تفضیلی ' || v_quote || r.B || v_quote
                                                || ' نامعتبر می باشد!';
                CONTINUE;
            END IF;
            IF position('{' || f.StateFormal || '}' IN m.Formal) = 0 THEN
                RETURN QUERY SELECT r.SheetRow, 'در سطر ' || r.SheetRow || 'معین با تفضیلی' || r.B || v_quote
                                                || ' ارتباط ندارد';
                CONTINUE;
            END IF;
            t.CodeFormal := f.CodeFormal;
            t.NameFormal := f.NameFormal;
            t.StateFormal := f.StateFormal;
            CASE f.StateFormal
                WHEN 1 THEN t.RNOther := f.RecNo;
                WHEN 2 THEN t.RNPersona := f.RecNo;
                WHEN 3 THEN t.RNCompany := f.RecNo;
                WHEN 6 THEN t.RNCredibility := f.RecNo;
                WHEN 7 THEN t.RNAccountBank := f.RecNo;
                WHEN 9 THEN t.RNCellar := f.RecNo;
                WHEN 10 THEN t.RNAsset := f.RecNo;
                WHEN 11 THEN t.RNCash := f.RecNo;
                WHEN 12 THEN t.RNSaleGroupObject := f.RecNo;
                WHEN 13 THEN t.RNSaleGroupCustomer := f.RecNo;
                ELSE NULL;
            END CASE;
        END IF;

        IF m.Formal LIKE '%{4}%' THEN
            SELECT c.RecNo, c.CodeCostCenter, c.NameCostCenter INTO t.RNCostcenter, t.CodeCostCenter, t.NameCostCenter
              FROM Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.CodeCostCenter = r.C LIMIT 1;
            IF t.RNCostcenter IS NULL THEN
                RETURN QUERY SELECT r.SheetRow, 'در سطر ' || r.SheetRow || 'کد مرکز مسئولیت ' || v_quote || r.C
                                                || v_quote || ' نامعتبر می باشد!';
                CONTINUE;
            END IF;
        END IF;
        IF m.Formal LIKE '%{5}%' THEN
            SELECT p.RecNo, p.CodeProject, p.NameProject INTO t.RNProject, t.CodeProject, t.NameProject
              FROM Tbl_Acc_DefineProject p WHERE p.Company = p_company AND p.CodeProject = r.D LIMIT 1;
            IF t.RNProject IS NULL THEN
                RETURN QUERY SELECT r.SheetRow, 'در سطر ' || r.SheetRow || 'کد فعالیت' || v_quote || r.D || v_quote
                                                || ' نامعتبر می باشد!';
                CONTINUE;
            END IF;
        END IF;

        IF r.E !~ v_number OR r.F !~ v_number
           OR (m.Formal LIKE '%{8}%' AND (r.H !~ v_number OR r.I !~ v_number OR r.J !~ v_number)) THEN
            RETURN QUERY SELECT r.SheetRow, 'در سطر ' || r.SheetRow || ' مبلغ نامعتبر می باشد!';
            CONTINUE;
        END IF;
        t.Debtor := r.E::numeric;
        t.Creditor := r.F::numeric;
        IF m.Formal LIKE '%{8}%' THEN
            SELECT v.RecNo, v.CodeFormal, v.NameValuta INTO t.RNValuta, t.CodeValuta, t.NameValuta
              FROM Tbl_Acc_DefineValuta v WHERE v.Company = p_company AND v.CodeFormal = r.G LIMIT 1;
            IF t.RNValuta IS NULL THEN
                RETURN QUERY SELECT r.SheetRow, 'در سطر ' || r.SheetRow || 'کد ارز ' || v_quote || r.G || v_quote
                                                || ' نامعتبر می باشد!';
                CONTINUE;
            END IF;
            t.CurEqualRate := r.H::numeric;
            t.VDebtor := r.I::numeric;
            t.VCreditor := r.J::numeric;
            IF t.VDebtor > 0 THEN
                t.Debtor := round(t.CurEqualRate * t.VDebtor);
            END IF;
            IF t.VCreditor > 0 THEN
                t.Creditor := round(t.CurEqualRate * t.VCreditor);
            END IF;
        END IF;
        t.Des := left(r.K, 1000);

        IF r.L <> '' THEN
            SELECT a.RecNo, a.NameArm INTO t.RNArm, t.NameArm
              FROM Tbl_Main_DefineArm a
             WHERE a.Company = p_company AND a.CodeArm = r.L
               AND (v_user = 0 OR EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u
                                           WHERE u.Company = a.Company AND u.RNArm = a.RecNo AND u.UserID = v_user
                                             AND u.AccessView = 1));
            IF t.RNArm IS NULL THEN
                RETURN QUERY SELECT r.SheetRow, 'در سطر ' || r.SheetRow || 'شعبه ' || v_quote || r.L || v_quote
                                                || ' وجود ندارد و یا در دسترس کاربر نیست!';
                CONTINUE;
            END IF;
        END IF;

        t.Row := (SELECT coalesce(max(x.Row), 0) + 1 FROM Tbl_Exr_TempDetailAccounting x
                   WHERE x.Company = p_company AND x.UserID = v_user);
        t.AutoNumber := nextval(pg_get_serial_sequence('dbo.tbl_exr_tempdetailaccounting', 'autonumber'));
        INSERT INTO Tbl_Exr_TempDetailAccounting SELECT (t).*;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_ImportAccounting(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_ImportAccounting(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_ImportAccounting IS
    'Appends spreadsheet rows to the article editor''s scratch rows and returns the refused ones; the contract is in the file''s head. Called by TForm_Exr_Accounting.';
