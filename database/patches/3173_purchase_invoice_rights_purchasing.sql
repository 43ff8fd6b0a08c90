-- The purchase invoice's own rights (2146-2151) stand under the warehouse's document kinds, and its
-- confirmation (1268) under the warehouse's confirmations, where the grant of a purchasing clerk (the rights
-- of «تدارکات و خرید») does not reach. Their twins under the purchase invoice group give the same.
--
-- Main.Tbl_RightTwins pairs a right with its twin: a twin without a document kind stands in for its right
-- wherever that right is asked (Main.Fun_HasRight, the client's rights set), since the right belongs to
-- that one document; a twin with a kind stands in only for that kind's documents (Main.Fun_HasKindRight),
-- since the right is the warehouse's for every other kind.
CREATE TABLE IF NOT EXISTS Main.Tbl_RightTwins (
    RightNo integer NOT NULL,
    Twin integer NOT NULL REFERENCES Main.Tbl_SystemActionForms (RecNo) DEFERRABLE INITIALLY DEFERRED,
    DocumentKind integer,
    PRIMARY KEY (RightNo, Twin)
);
GRANT SELECT ON Main.Tbl_RightTwins TO tarvanel_user;
COMMENT ON TABLE Main.Tbl_RightTwins IS
    'Rights that a twin elsewhere in the rights catalogue gives too (for every document, or for one document kind). Read by Main.Fun_HasRight, Main.Fun_HasKindRight and TDM_Main::CADO_DefineAccessUser.';

SELECT Main.SP_AddRights('[[2163, 2119, "فاکتور خرید کالا", null], [2164, 2163, "اضافه", 5],
                           [2165, 2163, "ويرايش", 4], [2166, 2163, "حذف", 4], [2167, 2163, "قیمت گذاری", 4],
                           [2168, 2163, "معین گذاری", 4], [2169, 2163, "تایید فاکتور خرید", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (2146, 2163, NULL), (2147, 2164, NULL), (2148, 2165, NULL), (2149, 2166, NULL), (2150, 2167, NULL),
       (2151, 2168, NULL), (1268, 2169, 1169)
ON CONFLICT DO NOTHING;

-- A kind is read by those who hold its view, insert or edit right, or a twin of one.
CREATE OR REPLACE FUNCTION Clr.Fun_ReadableKinds()
RETURNS integer[] LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH k AS (SELECT r.IndexDocument, unnest(ARRAY[r.ViewRight, r.InsertRight, r.EditRight]) AS RightNo
                 FROM Clr.Tbl_DocumentKindRights r
               UNION ALL
               SELECT 1163, unnest(ARRAY[1229, 1230, 1231, 1232, 1233, 1373, 1235, 1236])),
         w AS (SELECT IndexDocument, RightNo FROM k
               UNION ALL
               SELECT k.IndexDocument, t.Twin FROM k JOIN Main.Tbl_RightTwins t
                   ON t.RightNo = k.RightNo AND (t.DocumentKind IS NULL OR t.DocumentKind = k.IndexDocument))
    SELECT coalesce(array_agg(DISTINCT w.IndexDocument), '{}')
      FROM dbo.Tbl_Main_DefineAccessUser a
      JOIN dbo.Tbl_Main_DefineUser u ON u.Company = a.Company AND u.UserID = a.UserID
      JOIN w ON w.RightNo = a.StateIndex AND w.RightNo <> 0
     WHERE u.SQLUserName = session_user::text AND u.Active = 1
$$;
REVOKE ALL ON FUNCTION Clr.Fun_ReadableKinds() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_ReadableKinds() TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_ReadableKinds IS
    'The warehouse document kinds the session user may read (view, insert or edit right or a twin of one; goods requests by their entry and confirmation rights). Called by the row security of the document tables.';
