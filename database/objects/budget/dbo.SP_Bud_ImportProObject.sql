-- Reads rows of a workbook into the session's production list (Tbl_Bud_TempProObject) of a period, centre,
-- budget kind and branch: each row an item code, a production quantity for the period, an opening stock (the
-- item's stock at the period's start when empty) and a description, all as the cells' texts (Persian digits
-- and thousands separators read as numbers). Returns the rows refused, each with its sheet row and reason:
-- an unknown code, a quantity or stock that is not a number of at least 0, an item twice in the sheet or in
-- the list already. With p_apply the other rows become new rows of the list (saved by the list's save,
-- which spreads the quantity over the working days); without it nothing is written.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_ImportProObject(p_company integer, p_user integer, p_period integer,
                                                      p_centre integer, p_kind integer, p_arm integer,
                                                      p_rows integer[], p_codes text[], p_quantities text[],
                                                      p_openings text[], p_descriptions text[], p_apply boolean)
RETURNS TABLE (SheetRow integer, Error text) LANGUAGE plpgsql AS $$
BEGIN
    PERFORM dbo.Fun_Cos_WorkingUser(p_company, p_user);
    PERFORM dbo.Fun_Bud_RequireSelection(p_company, p_period, p_centre, 0, p_arm);
    PERFORM Main.SP_RequireOwnTempTable('Tbl_Bud_TempProObject');
    CREATE TEMP TABLE tbud_import ON COMMIT DROP AS
    SELECT r.n, r.SheetRow, btrim(r.Code) AS Code, o.RecNo AS RNObject,
           translate(replace(btrim(coalesce(r.Quantity, '')), ',', ''), '۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩٫', '01234567890123456789.')
               AS Quantity,
           translate(replace(btrim(coalesce(r.Opening, '')), ',', ''), '۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩٫', '01234567890123456789.')
               AS Opening,
           r.Des
      FROM unnest(p_rows, p_codes, p_quantities, p_openings, p_descriptions)
           WITH ORDINALITY AS r(SheetRow, Code, Quantity, Opening, Des, n)
      LEFT JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = p_company AND o.CodeObject = btrim(r.Code);
    CREATE TEMP TABLE tbud_refused ON COMMIT DROP AS
    SELECT i.n, i.SheetRow,
           CASE WHEN i.RNObject IS NULL THEN 'کالایی با این کد تعریف نشده است'
                WHEN i.Quantity !~ '^[0-9]+(\.[0-9]+)?$' THEN 'مقدار تولید باید عددی بزرگتر یا مساوی صفر باشد'
                WHEN i.Opening <> '' AND i.Opening !~ '^[0-9]+(\.[0-9]+)?$'
                    THEN 'موجودی اول دوره باید عددی بزرگتر یا مساوی صفر باشد'
                WHEN EXISTS (SELECT 1 FROM tbud_import j WHERE j.RNObject = i.RNObject AND j.n < i.n)
                    THEN 'کالا در فایل تکراری است'
                WHEN EXISTS (SELECT 1 FROM pg_temp.Tbl_Bud_TempProObject t WHERE t.RNObject = i.RNObject)
                    THEN 'کالا در لیست پیش بینی وجود دارد'
           END AS Error
      FROM tbud_import i;
    IF p_apply THEN
        INSERT INTO pg_temp.Tbl_Bud_TempProObject (Company, UserID, Row, RefMaster, RNCostCenter, BudgetKind, RNArm,
                                                   NameArm, RNObject, CodeObject, NameObject, RNScruple, NameScruple,
                                                   SumPeriodStart, MethodsCode, ProObject, Des)
        SELECT o.Company, p_user,
               (SELECT coalesce(max(t.Row), 0) FROM pg_temp.Tbl_Bud_TempProObject t) + row_number() OVER (ORDER BY i.n),
               p_period, p_centre, p_kind, nullif(p_arm, 0), a.NameArm, o.RecNo, o.CodeObject, o.NameObject,
               o.RNScruple, u.NameScruple,
               CASE WHEN i.Opening = '' THEN dbo.Fun_Bud_OpeningStock(o.Company, o.RecNo, p_period)
                    ELSE i.Opening::numeric END,
               dbo.Fun_Bud_ItemMethod(o.Company, o.RecNo), i.Quantity::numeric, nullif(btrim(i.Des), '')
          FROM tbud_import i
          JOIN tbud_refused f ON f.n = i.n AND f.Error IS NULL
          JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = i.RNObject
          JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple
          LEFT JOIN dbo.Tbl_Main_DefineArm a ON a.Company = p_company AND a.RecNo = p_arm
         ORDER BY i.n;
    END IF;
    RETURN QUERY SELECT f.SheetRow, f.Error FROM tbud_refused f WHERE f.Error IS NOT NULL ORDER BY f.n;
    DROP TABLE tbud_import;
    DROP TABLE tbud_refused;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_ImportProObject(integer, integer, integer, integer, integer, integer, integer[],
                                                     text[], text[], text[], text[], boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_ImportProObject IS
    'Reads workbook rows into the session''s production list, naming the rows refused. Called by TForm_Bud_ProObject.';
