-- Goods requests (kind 1163): headers and rows in the warehouse document tables, written only through
-- their own functions (Clr.SP_SaveRqstObject, Clr.SP_ConfirmRqstObject, Clr.SP_CancelRqstObject,
-- Clr.SP_DeleteRqstObject), which hold the request's rights and state rules. A request's RNCellar names its
-- requester, not a warehouse, so its numbers run per company and fiscal year alone.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_HeadDocument_RqstNumber
    ON Tbl_Clr_HeadDocument (Company, FiscalYear, DocumentNo) WHERE IndexDocument = 1163;
-- The stock panel sums a requested item's rows over the company's requests.
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_RqstObject
    ON Tbl_Clr_DetailDocument (Company, RNObject) WHERE DIndexDocument = 1163;

-- Entry (under the menu right 1229) and confirmation (under 1230).
SELECT Main.SP_AddRights('[[1231, 1229, "اضافه", 5], [1232, 1229, "ويرايش", 4], [1233, 1229, "حذف", 4],
                           [1234, 1230, "تایید درخواست کالا از انبار", null], [1373, 1234, "ویرایش", 4],
                           [1235, 1234, "تایید", 4], [1236, 1234, "لغو", 4]]');

-- Requests are read by those who hold a right of their entry or confirmation.
CREATE OR REPLACE FUNCTION Clr.Fun_ReadableKinds()
RETURNS integer[] LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(array_agg(DISTINCT k.IndexDocument), '{}')
      FROM dbo.Tbl_Main_DefineAccessUser a
      JOIN dbo.Tbl_Main_DefineUser u ON u.Company = a.Company AND u.UserID = a.UserID
      JOIN (SELECT r.IndexDocument, unnest(ARRAY[r.ViewRight, r.InsertRight, r.EditRight]) AS RightNo
              FROM Clr.Tbl_DocumentKindRights r
            UNION ALL
            SELECT 1163, unnest(ARRAY[1229, 1230, 1231, 1232, 1233, 1373, 1235, 1236])) k
        ON k.RightNo = a.StateIndex AND k.RightNo <> 0
     WHERE u.SQLUserName = session_user::text AND u.Active = 1
$$;
REVOKE ALL ON FUNCTION Clr.Fun_ReadableKinds() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_ReadableKinds() TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_ReadableKinds IS
    'The warehouse document kinds the session user may read (view, insert or edit right; goods requests by their entry and confirmation rights). Called by the row security of the document tables.';
