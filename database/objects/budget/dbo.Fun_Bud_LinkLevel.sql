-- The levels of the links between budget and accounting codes (TypeCoding): the budget and accounting
-- tables with their code columns and name expressions (over the alias X), and the column of an accounting voucher line that names the
-- level's accounting code (empty for groups and Kols, reached through the line's Moein). One list, read by
-- the link trigger, the link lists and the lines of the budget-versus-actual reports.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_LinkLevel(p_type integer)
RETURNS TABLE (TypeCoding integer, Caption text, BudTable text, BudCode text, BudName text, AccTable text,
               AccCode text, AccName text, LineColumn text)
LANGUAGE sql IMMUTABLE SET search_path = dbo, pg_temp AS $$
    SELECT * FROM (VALUES
        (9, 'گروه', 'tbl_bud_definegroup', 'CodeGroup', 'X.NameGroup', 'tbl_acc_definegroup', 'CodeGroup', 'X.NameGroup', ''),
        (10, 'کل', 'tbl_bud_definetotal', 'CodeTotal', 'X.NameTotal', 'tbl_acc_definetotal', 'CodeTotal', 'X.NameTotal', ''),
        (1, 'معين', 'tbl_bud_definemoein', 'CodeMoein', 'X.NameMoein', 'tbl_acc_definemoein', 'CodeMoein', 'X.NameMoein', 'rnmoein'),
        (2, 'مرکز مسئو ليت', 'tbl_bud_definecostcenter', 'CodeCostCenter', 'X.NameCostCenter', 'tbl_acc_definecostcenter',
         'CodeCostCenter', 'X.NameCostCenter', 'rncostcenter'),
        (3, 'فعالیت', 'tbl_bud_defineproject', 'CodeProject', 'X.NameProject', 'tbl_acc_defineproject', 'CodeProject',
         'NameProject', 'rnproject'),
        (4, 'سایر', 'tbl_bud_defineother', 'CodeOther', 'X.NameOther', 'tbl_acc_defineother', 'CodeOther', 'X.NameOther', 'rnother'),
        (5, 'اشخاص', 'tbl_bud_definepersona', 'CodePersona', 'X.NamePersona || '' '' || X.FamilyPersona',
         'tbl_acc_definepersona', 'CodePersona', 'X.NamePersona || '' '' || X.FamilyPersona', 'rnpersona'),
        (6, 'شرکتها', 'tbl_bud_definecompany', 'CodeCompany', 'X.NameCompany', 'tbl_acc_definecompany', 'CodeCompany',
         'NameCompany', 'rncompany'),
        (7, 'اعتبارات اسنادی', 'tbl_bud_definecredibility', 'CodeCredibility', 'X.NameCredibility',
         'tbl_acc_definecredibility', 'CodeCredibility', 'X.NameCredibility', 'rncredibility'),
        (8, 'انبار', 'tbl_bud_definecellar', 'CodeCellar', 'X.NameCellar', 'tbl_clr_definecellar', 'CodeCellar',
         'NameCellar', 'rncellar')) AS l (TypeCoding, Caption, BudTable, BudCode, BudName, AccTable, AccCode, AccName, LineColumn)
     WHERE p_type IS NULL OR l.TypeCoding = p_type
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_LinkLevel(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_LinkLevel IS
    'The levels of the budget-to-accounting links (all of them for NULL). Read by dbo.Trg_Bud_LinkBudAndAcc, dbo.Fun_Bud_LinkCodes and dbo.Fun_Bud_LinkedLedgerLines.';
