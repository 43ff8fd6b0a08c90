-- Keys of a table for the server functions that write many documents at once from several sessions (a
-- voucher's save and its posting): the first of p_count keys, served from a block this session took
-- earlier, as Main.Fun_TakeKeyBlocks serves several tables' at once. Not executable by users' roles.
CREATE OR REPLACE FUNCTION Main.Fun_TakeKeysByBlock(p_company integer, p_schema text, p_table text,
                                                    p_count integer DEFAULT 1)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (Main.Fun_TakeKeyBlocks(p_company, p_schema, ARRAY[p_table], ARRAY[p_count]))[1];
END $$;
REVOKE ALL ON FUNCTION Main.Fun_TakeKeysByBlock(integer, text, text, integer) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_TakeKeysByBlock IS
    'The next keys of a table from a block kept by the session, unchecked. Called by dbo.SP_Acc_SaveDocument, Acc.SP_SendAndSaveDocument, dbo.SP_Clr_SaveDocument and dbo.SP_Clr_AutomaticSaveDocument.';
