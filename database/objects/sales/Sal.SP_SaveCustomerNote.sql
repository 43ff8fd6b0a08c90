-- Saves a customer note of the session's company with its lines and documents in one step: a new one
-- (p_id 0 or null) under right 3270, a change under 3271, both with the amounts right 3341. p_lines:
-- [{Id (of a line kept, null for a new one), RefBelong, RefValuta, Amount, CurrencyAmount, Des}, ...];
-- p_documents: the sale documents' keys. Checks in order, the first failure raised with its message: the
-- date within the fiscal year p_fiscal_year of the company, at least one line, each line's active
-- increasing or decreasing factor, its active currency and an amount; the customer (optional) the
-- company's, active and of class 1 to 3; each document a confirmed sale invoice of that customer. A line
-- kept unchanged is not written, so a line a receipt took stays; a changed or dropped one is refused by
-- the rules' trigger (Sal.Trg_CustomerNote_Rules), as is any change to a confirmed note. The note becomes
-- temporary (1), issued by the session's user. p_version: the version of the note ('sal.customernote', its
-- lines and documents included) its window read; a stored note changed since is refused (SQLSTATE TV001).
-- Returns the note's Id.
DROP FUNCTION IF EXISTS Sal.SP_SaveCustomerNote(integer, integer, varchar, varchar, integer, jsonb, jsonb);
CREATE OR REPLACE FUNCTION Sal.SP_SaveCustomerNote(p_company integer, p_id integer, p_fiscal_year varchar,
                                                   p_date varchar, p_customer integer, p_lines jsonb,
                                                   p_documents jsonb, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_id integer := nullif(p_id, 0);
    v_user integer;
    v_old record;
    v_year record;
    v_line record;
    v_customer integer := nullif(p_customer, 0);
BEGIN
    SELECT a.UserID INTO v_user FROM Clr.Fun_Actor(p_company) a;
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN v_id IS NULL THEN 3270 ELSE 3271 END);
    PERFORM Sal.SP_RequireSaleAmounts(p_company);
    IF v_id IS NOT NULL THEN
        SELECT * INTO v_old FROM Sal.Tbl_CustomerDebtorCreditor WHERE Company = p_company AND Id = v_id FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'اعلامیه انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
        ELSIF coalesce(v_old.StatusIndex, 0) >= 2 THEN
            RAISE EXCEPTION 'اعلامیه تایید شده قابل تغییر نیست.' USING ERRCODE = 'check_violation';
        END IF;
        -- Its lines and documents are replaced by those sent: the note as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('sal.customernote', p_company, ARRAY[v_id::text], p_version);
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_date), false) THEN
        RAISE EXCEPTION 'لطفا تاریخ رسید را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear = p_fiscal_year;
    IF NOT FOUND OR p_date COLLATE "C" < v_year.StartFiscalYear COLLATE "C"
       OR p_date COLLATE "C" > v_year.EndFiscalYear COLLATE "C" THEN
        RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_id IS NOT NULL THEN
        IF v_old.FiscalYear IS DISTINCT FROM p_fiscal_year THEN
            RAISE EXCEPTION 'اعلامیه انتخابی در سال مالی دیگری است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF jsonb_typeof(coalesce(p_lines, '[]')) <> 'array' OR jsonb_array_length(coalesce(p_lines, '[]')) = 0 THEN
        RAISE EXCEPTION 'لطفا جزییات عوامل را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    FOR v_line IN
        SELECT nullif(e.v ->> 'Id', '')::integer AS Id, nullif(e.v ->> 'RefBelong', '')::integer AS RefBelong,
               nullif(e.v ->> 'RefValuta', '')::integer AS RefValuta,
               coalesce(nullif(btrim(e.v ->> 'Amount'), '')::numeric, 0) AS Amount
          FROM jsonb_array_elements(p_lines) AS e(v)
    LOOP
        IF v_line.RefBelong IS NULL OR NOT EXISTS (
               SELECT 1 FROM Sal.Tbl_DefineBelong b WHERE b.Company = p_company AND b.RecNo = v_line.RefBelong
                  AND (b.IsActive = 1 AND b.IndexBelongType IN (1, 2)
                       OR EXISTS (SELECT 1 FROM Sal.Tbl_CustomerDebtorCreditorInfo i
                                   WHERE i.Company = p_company AND i.RefId = v_id AND i.Id = v_line.Id
                                     AND i.RefBelong = b.RecNo))
                  FOR KEY SHARE) THEN
            RAISE EXCEPTION 'نوع عامل فروش را وارد کنید.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_line.RefValuta IS NULL OR NOT EXISTS (
               SELECT 1 FROM Tbl_Acc_DefineValuta c WHERE c.Company = p_company AND c.RecNo = v_line.RefValuta
                  FOR KEY SHARE) THEN
            RAISE EXCEPTION 'نوع ارز را وارد کنید' USING ERRCODE = 'check_violation';
        END IF;
        IF v_line.Amount = 0 THEN
            RAISE EXCEPTION 'مبلغ ریالی را وارد کنید.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_line.Id IS NOT NULL AND (v_id IS NULL OR NOT EXISTS (
               SELECT 1 FROM Sal.Tbl_CustomerDebtorCreditorInfo i
                WHERE i.Company = p_company AND i.RefId = v_id AND i.Id = v_line.Id)) THEN
            RAISE EXCEPTION 'ردیف اعلامیه یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
    END LOOP;
    IF v_customer IS NOT NULL AND NOT EXISTS (
           SELECT 1 FROM Sal.Tbl_DefineCustomer c WHERE c.Company = p_company AND c.RecNo = v_customer
              AND c.IsActive = 1 AND c.IndexClass IN (1, 2, 3) FOR KEY SHARE) THEN
        RAISE EXCEPTION 'مشتری انتخابی معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF jsonb_array_length(coalesce(p_documents, '[]')) > 0 THEN
        IF v_customer IS NULL THEN
            RAISE EXCEPTION 'هیچ مشتری انتخاب نشده' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM jsonb_array_elements_text(p_documents) AS d(RecNo)
                    WHERE NOT EXISTS (
                        SELECT 1 FROM Sal.Tbl_HeadDocument h
                          JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
                         WHERE h.Company = p_company AND h.RecNo = d.RecNo::integer AND h.RefCustomer = v_customer
                           AND h.IndexStatus = 2 AND f.IndexSpecial = 2
                           AND coalesce(h.RefProcess <> ALL (Sal.Fun_HiddenProcesses()), true))) THEN
            RAISE EXCEPTION 'سند انتخابی فاکتور تایید شده این مشتری نیست.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    IF v_id IS NULL THEN
        INSERT INTO Sal.Tbl_CustomerDebtorCreditor (Company, StatusIndex, FiscalYear, Date, RefCustomer, IssuantId)
        VALUES (p_company, 1, p_fiscal_year, p_date, v_customer, v_user)
        RETURNING Id INTO v_id;
    ELSE
        UPDATE Sal.Tbl_CustomerDebtorCreditor
           SET StatusIndex = 1, Date = p_date, RefCustomer = v_customer, IssuantId = v_user, AdvertNo = NULL,
               UpdateDate = localtimestamp
         WHERE Company = p_company AND Id = v_id;
        DELETE FROM Sal.Tbl_CustomerDebtorCreditorInfo i
         WHERE i.Company = p_company AND i.RefId = v_id
           AND i.Id NOT IN (SELECT (e.v ->> 'Id')::integer FROM jsonb_array_elements(p_lines) AS e(v)
                             WHERE nullif(e.v ->> 'Id', '') IS NOT NULL);
        UPDATE Sal.Tbl_CustomerDebtorCreditorInfo i
           SET RefBelong = n.RefBelong, RefValuta = n.RefValuta, Amount = n.Amount,
               CurrencyAmount = n.CurrencyAmount, Des = n.Des
          FROM (SELECT (e.v ->> 'Id')::integer AS Id, (e.v ->> 'RefBelong')::integer AS RefBelong,
                       (e.v ->> 'RefValuta')::integer AS RefValuta, (e.v ->> 'Amount')::numeric AS Amount,
                       coalesce(nullif(btrim(e.v ->> 'CurrencyAmount'), '')::numeric, 0) AS CurrencyAmount,
                       nullif(e.v ->> 'Des', '') AS Des
                  FROM jsonb_array_elements(p_lines) AS e(v) WHERE nullif(e.v ->> 'Id', '') IS NOT NULL) n
         WHERE i.Company = p_company AND i.RefId = v_id AND i.Id = n.Id
           AND (i.RefBelong, i.RefValuta, i.Amount, i.CurrencyAmount, i.Des)
               IS DISTINCT FROM (n.RefBelong, n.RefValuta, n.Amount, n.CurrencyAmount, n.Des);
        DELETE FROM Sal.Tbl_CustomerDebtorCreditorDocumentsInfo WHERE Company = p_company AND RefId = v_id;
    END IF;
    INSERT INTO Sal.Tbl_CustomerDebtorCreditorInfo (Company, RefId, RefBelong, RefValuta, Amount, CurrencyAmount, Des)
    SELECT p_company, v_id, (e.v ->> 'RefBelong')::integer, (e.v ->> 'RefValuta')::integer,
           (e.v ->> 'Amount')::numeric, coalesce(nullif(btrim(e.v ->> 'CurrencyAmount'), '')::numeric, 0),
           nullif(e.v ->> 'Des', '')
      FROM jsonb_array_elements(p_lines) WITH ORDINALITY AS e(v, k)
     WHERE nullif(e.v ->> 'Id', '') IS NULL ORDER BY e.k;
    INSERT INTO Sal.Tbl_CustomerDebtorCreditorDocumentsInfo (Company, RefId, RefSaleDocument)
    SELECT DISTINCT p_company, v_id, d.RecNo::integer FROM jsonb_array_elements_text(coalesce(p_documents, '[]')) AS d(RecNo);
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveCustomerNote(integer, integer, varchar, varchar, integer, jsonb, jsonb, bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveCustomerNote(integer, integer, varchar, varchar, integer, jsonb, jsonb, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveCustomerNote IS
    'Saves a customer note with its lines and documents in one step (rights 3270 new, 3271 change, 3341 amounts), checking date, lines, customer and documents. Called by TForm_Sal_CustomerDebtorCreditor.';
