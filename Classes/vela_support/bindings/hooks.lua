-- Generator settings for the bindings: script functions passed as handler
-- ids, engine objects pushed through the reference tables, and the argument
-- checks of LuaBindingSupport.h in every generated function.
_basic['LUA_FUNCTION'] = 'function'

-- The generated file's head names no date: a package writes the same file
-- every time, whose compile in a fresh tree then hits the compile cache
-- without running the preprocessor.
date = function()
    return 'each build'
end

-- Engine classes of the other package that the classes of this one derive
-- from or return (the generator sees only the package it runs on).
local objectBases = { VLObject = true, VLNode = true, VLNodeRGBA = true, VLLayer = true, VLLayerRGBA = true,
    VLSprite = true, VLArray = true, VLAction = true, VLDictionary = true }

local function derivesFromObject(t)
    if objectBases[t] then
        return true
    end
    local class = _global_classes[t]
    while class do
        if objectBases[class.type] or objectBases[class.btype] then
            return true
        end
        class = _global_classes[class.btype]
    end
    return false
end

-- Getters that answer an engine object's own container: a script gets a copy
-- holding the same elements, so that what it adds or removes there never
-- reaches the object (a node's children hold nodes alone).
local containerGetters = {
    ['VLNode::getChildren'] = true,
    ['ListView::getItems'] = true,
    ['PageView::getPages'] = true,
    ['VLArmature::getBoneDic'] = true,
    ['VLBone::getChildBones'] = true,
    ['Timeline::getFrames'] = true,
    ['VLBAnimationManager::getSequences'] = true,
    ['VLBAnimationManager::getDocumentOutletNames'] = true,
    ['VLBAnimationManager::getDocumentOutletNodes'] = true,
    ['VLBAnimationManager::getDocumentCallbackNames'] = true,
    ['VLBAnimationManager::getDocumentCallbackNodes'] = true,
    ['VLBAnimationManager::getDocumentCallbackControlEvents'] = true,
    ['VLBAnimationManager::getKeyframeCallbacks'] = true,
    ['VLBReader::getOwnerOutletNames'] = true,
    ['VLBReader::getOwnerOutletNodes'] = true,
    ['VLBReader::getOwnerCallbackNames'] = true,
    ['VLBReader::getOwnerCallbackNodes'] = true,
    ['VLBReader::getOwnerCallbackControlEvents'] = true,
    ['VLBReader::getNodesWithAnimationManagers'] = true,
    ['VLBReader::getAnimationManagersForNodes'] = true,
}
-- Whether the function being written is one of them (set before its result
-- is pushed, cleared after).
local copiesResult = false

local stockPush = get_push_function
function get_push_function(t)
    if copiesResult and (t == 'VLArray' or t == 'VLDictionary') then
        return 'vela_push_copy<' .. t .. '>'
    end
    if derivesFromObject(t) then
        return 'vela_push_object<' .. t .. '>'
    end
    return stockPush(t)
end

-- The constants of each enumeration, for the range check of its arguments.
local enumConstants = {}
local stockEnumerate = Enumerate
function Enumerate(n, b, varname)
    local e = stockEnumerate(n, b, varname)
    if n and n ~= '' then
        local names = {}
        for i = 1, e.n do
            names[i] = e[i]
        end
        enumConstants[n] = names
    end
    return e
end

-- Every argument is checked before it is read, while no C++ object is live in
-- the generated function (a script error then skips no destructor): nil and
-- dead objects are refused for a pointer or string argument unless the
-- package gives it a default (write "= NULL" where the engine takes null),
-- numbers must fit the C++ type, enumerations take their constants alone.
local stockCheck = classDeclaration.outchecktype
function classDeclaration:outchecktype(narg)
    if self.dim ~= '' then
        return stockCheck(self, narg)
    end
    local def = self.def ~= '' and 1 or 0
    local head = '(tolua_S,' .. narg .. ','
    local basic = isbasic(self.type)
    local constants = enumConstants[self.type]
    if constants then
        return '!vela_isenum' .. head .. def .. ',{' .. table.concat(constants, ',') .. '},&tolua_err)'
    end
    if basic == 'number' and self.ptr == '' then
        local ctype = string.gsub(string.gsub(self.mod .. ' ' .. self.type, 'const', ''), '^%s*(.-)%s*$', '%1')
        return '!vela_isnumber<' .. ctype .. '>' .. head .. def .. ',&tolua_err)'
    end
    if def == 0 and (basic == 'string' or basic == 'cppstring') then
        return '!vela_isstring' .. head .. '&tolua_err)'
    end
    if def == 0 and not basic and self.ptr == '*' then
        return '!vela_isobject' .. head .. '"' .. self.type .. '",&tolua_err)'
    end
    return stockCheck(self, narg)
end

-- The arrays whose elements the engine casts to one class, by function and
-- argument, and the conditions a call must meet before the engine sees it.
local elementClasses = {
    ['VLSequence::create'] = { actions = 'VLFiniteTimeAction' },
    ['VLSpawn::create'] = { actions = 'VLFiniteTimeAction' },
    ['VLAnimation::createWithSpriteFrames'] = { spriteFrames = 'VLSpriteFrame' },
    ['VLLayerMultiplex::createWithArray'] = { layers = 'VLLayer' },
    ['VLMenu::createWithArray'] = { items = 'VLMenuItem' },
    ['VLArmatureAnimation::playWithArray'] = { movementNames = 'VLString' },
}
local preconditions = {
    ['VLArray::objectAtIndex'] = { 'index < self->count()', 'index out of range' },
}
-- Scripts search the resources alone, and a few folders of them.
preconditions['VLFileUtils::addSearchPath'] = {
    'self->isSearchPathInsideResources(path) && vela_search_path_allowed(self,path)',
    'only a folder inside the resources, and no more than 16 that scripts added' }
-- The arguments that name a file to read are marked by their type in the
-- packages: "vela_file const char* file" takes a file inside the search
-- folders (a relative name, or a full path into them), "vela_file_or_none"
-- that or an empty name (a widget's state without a texture; a sprite-frame
-- name is no path, but a safe relative name too), and "vela_text" is text
-- whose name only looks like a file's (a look-up that gives an outside name
-- back unchanged, telling nothing of it). An unmarked text argument whose
-- name looks like a file's stops the generator, so that none slips through.
local fileMarks = { vela_file = 'file', vela_file_or_none = 'or none', vela_text = 'text' }
local fileLikeNames = { 'file', 'path', 'plist', 'image', 'tmx', 'fnt', 'atlas', 'tile', 'texture', 'json', 'folder' }

local stockDeclaration = Declaration
function Declaration(s, kind, is_parameter)
    local mark = nil
    s = string.gsub(s, '^%s*(vela_[%w_]+)%s+', function(word)
        if fileMarks[word] then
            mark = fileMarks[word]
            return ''
        end
    end)
    local declaration = stockDeclaration(s, kind, is_parameter)
    if declaration then
        declaration.fileMark = mark
    end
    return declaration
end

local function looksLikeFile(name)
    local lower = string.lower(name)
    for _, word in ipairs(fileLikeNames) do
        if string.find(lower, word, 1, true) then
            return true
        end
    end
    return false
end
-- The settings that decide how scripts are loaded are not the scripts' to write.
for _, setter in ipairs({ 'setBoolForKey', 'setIntegerForKey', 'setFloatForKey', 'setDoubleForKey',
    'setStringForKey' }) do
    preconditions['VLUserDefault::' .. setter] = { 'vela_setting_writable(key)', 'the key is reserved' }
end
-- What they store is theirs to pay for, and no more than a little.
preconditions['VLUserDefault::setStringForKey'] = { 'vela_setting_writable(key) && vela_setting_value_allowed(tolua_S,key,value)',
    'the key is reserved, or the value longer than 16 KiB' }

-- Any call may make an object scripts hold hold more (a label's text, font
-- size or area, a control's titles): what it takes is charged again after
-- every member call but a const one. Where a new count would walk the
-- object, what the call adds is charged after it instead, once the object's
-- count shows it added (a replaced key or a refused call adds nothing).
local charges = {
    ['VLDictionary::setObject'] = 'std::strlen(key)+sizeof(VLDictElement)',
}
local noRecharge = { VLDictionary = true }

local rechargeSelf = false
local chargeAdded = false

local function isText(arg)
    local basic = isbasic(arg.type)
    return basic == 'string' or basic == 'cppstring'
end

-- The file arguments are checked as the generator declares them: a
-- std::string one on its script value before its object is made (a script
-- error would skip the destructor), any other on the value just read.
local declaring = nil
-- Whether it is static (the generator takes the word away as it writes it).
local declaringStatic = false
local stockSupcode = classFunction.supcode
function classFunction:supcode(...)
    declaring = self
    declaringStatic = string.find(self.mod or '', 'static') ~= nil
    stockSupcode(self, ...)
    declaring = nil
end

local function rechargesSelf(f, class)
    return derivesFromObject(class) and not noRecharge[class] and not declaringStatic and f.const ~= 'const' and
        f.name ~= 'new' and f.name ~= 'delete'
end

local function fileCheck(f, arg)
    if not isText(arg) then
        return nil
    end
    local key = (f.parent and f.parent.type and f.parent.type .. '::' or '') .. f.name
    local file = arg.fileMark
    if not file and looksLikeFile(arg.name) then
        -- The generator ends an error of its hooks with status 0: this ends it failed.
        io.stderr:write(key .. ': the text argument ' .. arg.name .. ' looks like a file name: mark it ' ..
            'vela_file, vela_file_or_none or vela_text\n')
        os.exit(1)
    end
    if not file or file == 'text' then
        return nil
    end
    local check = file == 'or none' and 'vela_script_file_or_none_allowed(' or 'vela_script_file_allowed('
    return function(value)
        output('  if (!' .. check .. value .. ')) vela_binding_error(tolua_S,"' .. key .. ': ' .. arg.name ..
            ' names no file inside the resources");')
    end
end

local stockDeclare = classDeclaration.declare
function classDeclaration:declare(narg)
    local isArgument = false
    for _, arg in ipairs(declaring and declaring.args or {}) do
        isArgument = isArgument or arg == self
    end
    local check = isArgument and fileCheck(declaring, self)
    if check and isbasic(self.type) == 'cppstring' then
        check('lua_tostring(tolua_S,' .. narg .. ')')
        return stockDeclare(self, narg)
    end
    stockDeclare(self, narg)
    if check then
        check(self.name)
    end
end

function pre_call_hook(f)
    local class = f.parent and f.parent.type
    if not class then
        return
    end
    local key = class .. '::' .. f.name
    copiesResult = containerGetters[key] or false
    rechargeSelf = rechargesSelf(f, class)
    chargeAdded = charges[key] or false
    if chargeAdded then
        output('  const unsigned int vela_count_before = self->count();')
    end
    local elements = elementClasses[key] or {}
    for _, arg in ipairs(f.args) do
        if elements[arg.name] then
            output('  vela_check_elements<' .. elements[arg.name] .. '>(tolua_S,' .. arg.name .. ',"' .. key .. '");')
        end
    end
    local condition = preconditions[key]
    if condition then
        output('  if (!(' .. condition[1] .. ')) vela_binding_error(tolua_S,"' .. key .. ': ' .. condition[2] .. '");')
    end
end

function post_call_hook()
    -- Read again from the script value: a call may end the object (a
    -- release, a removal from its last owner), which clears the value.
    if rechargeSelf then
        output('  toluafix_recharge_ccobject(tolua_S,static_cast<decltype(self)>(tolua_tousertype(tolua_S,1,0)));')
    end
    if chargeAdded then
        output('  if (self->count() > vela_count_before) toluafix_charge_ccobject(tolua_S,self,' .. chargeAdded .. ');')
    end
    copiesResult = false
    rechargeSelf = false
    chargeAdded = false
end

-- Each class of engine objects registers whether an object is of it, which
-- the checked cast asks.
local function instanceCheck(class)
    return 'vela_is_' .. string.gsub(class, '[^%w_]', '_')
end

function pre_register_hook(package)
    local names = {}
    for name, class in pairs(_global_classes) do
        if name == class.type and derivesFromObject(name) then
            names[#names + 1] = name
        end
    end
    table.sort(names)
    for _, name in ipairs(names) do
        output('static int ' .. instanceCheck(name) .. '(lua_State* L)\n{\n lua_pushboolean(L, vela_is_instance<' ..
            name .. '>(L));\n return 1;\n}\n')
    end
end

local stockRegister = classClass.register
function classClass:register(pre)
    stockRegister(self, pre)
    if self:check_public_access() and derivesFromObject(self.type) then
        output((pre or '') .. 'vela_register_instance_check(tolua_S,"' .. self.type .. '",' ..
            instanceCheck(self.type) .. ');')
    end
end

-- The generator checks self after reading the arguments; a script error there
-- would skip the destructors of the strings read. The check moves up to
-- right after self is read.
local function checkSelfFirst(text)
    local lines = {}
    for line in string.gmatch(text, '([^\n]*)\n') do
        lines[#lines + 1] = line
    end
    local out, selfAt = {}, nil
    local i = 1
    while i <= #lines do
        local line = lines[i]
        if string.find(line, '^ .-%* *self = ') then
            out[#out + 1] = line
            selfAt = #out
        elseif selfAt and line == '#ifndef TOLUA_RELEASE' and lines[i + 1] and
            string.find(lines[i + 1], '^  if %(!self%) tolua_error') then
            table.insert(out, selfAt + 1, line)
            table.insert(out, selfAt + 2, lines[i + 1])
            table.insert(out, selfAt + 3, lines[i + 2])
            selfAt = nil
            i = i + 2
        else
            if line == '{' or string.find(line, '^static int') then
                selfAt = nil
            end
            out[#out + 1] = line
        end
        i = i + 1
    end
    return table.concat(out, '\n') .. '\n'
end

-- A text argument is read as the script's own string (VLScriptText), not
-- copied into a std::string that a later script error would leave behind.
local function textArgumentUnowned(line)
    for _, type in ipairs({ 'const std::string', 'std::string' }) do
        local indent, name, index, fallback = string.match(line, '^( +)' .. type .. ' ([%w_]+) = %(%(' .. type ..
            '%) +tolua_tocppstring%(tolua_S,(%d+),(.-)%)%);$')
        if indent then
            return indent .. 'const VLScriptText ' .. name .. '(tolua_S,' .. index .. ',' .. fallback .. ');'
        end
    end
    return line
end

local function textArgumentsUnowned(text)
    return (string.gsub(text, '([^\n]*)\n', function(line) return textArgumentUnowned(line) .. '\n' end))
end

-- A text result is pushed before the error of a refused push is raised, once
-- the string holding it is gone (vela_push_text).
local function textResultsPushedFirst(text)
    return (string.gsub(text, '\n( +)[%w_ ]-std::string tolua_ret = %([%w_ ]-std::string%) +([^\n]-);\n +' ..
        'tolua_pushcppstring%(tolua_S,%(const char%*%)tolua_ret%);\n',
        '\n%1if (!vela_push_text(tolua_S,%2)) lua_error(tolua_S);\n'))
end

-- A point, size or rectangle made for the script is handed over in a
-- protected push that deletes it when the interpreter refuses the memory
-- (vela_push_value); the stock push would leave it behind.
local function valuesPushedOwned(text)
    text = string.gsub(text, 'void%* tolua_obj = (Mtolua_new%(%(([%w_:]+)%)%b()%));\n +' ..
        'tolua_pushusertype%(tolua_S,tolua_obj,"[%w_:]+"%);\n +tolua_register_gc%(tolua_S,lua_gettop%(tolua_S%)%);',
        'vela_push_value<%2>(tolua_S,%1,"%2");')
    return (string.gsub(text, '([%w_:]+)%* tolua_ret = %([%w_:]+%*%) +(Mtolua_new%(%([%w_:]+%)%b()%));\n +' ..
        'tolua_pushusertype%(tolua_S,%(void%*%)tolua_ret,"[%w_:]+"%);\n +tolua_register_gc%(tolua_S,lua_gettop%(tolua_S%)%);',
        'vela_push_value<%1>(tolua_S,%2,"%1");'))
end

local stockWriteto = writeto
function writeto(name)
    if name ~= nil then
        return stockWriteto(name)
    end
    local closed = { stockWriteto() }
    local file = assert(io.open(flags.o, 'r'))
    local text = file:read('*a')
    file:close()
    file = assert(io.open(flags.o, 'w'))
    file:write(valuesPushedOwned(textResultsPushedFirst(textArgumentsUnowned(checkSelfFirst(text)))))
    file:close()
    return unpack(closed)
end
